#include "recorder/read_results.h"

#include <ctime>

#include "recorder/results_log.h"
#include "stats/error.h"
#include "stats/merge.h"
#include "stats/merge_journal.h"
#include "stats/regional.h"
#include "stats/stats_file.h"
#include "stats/stats_lock.h"

namespace tallyhawk {
namespace {

// A free name in the game directory for a log that is kept aside.
std::string Kept_Aside_Path(FileSystem& fs, std::string_view game_dir) {
  const std::time_t now = fs.Now();
  const std::tm local = Local_Time(now);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  for (int n = 1;; ++n) {
    std::string name = "RSResults0-failed-";
    name += stamp;
    if (n > 1) name.append("-").append(std::to_string(n));
    const std::string path = Game_Path(game_dir, name + ".log");
    if (fs.Inspect(path).kind == EntryKind::kMissing) return path;
  }
}

// Whether the log at `path` must wait: the game may still be writing it.
bool Still_Being_Written(FileSystem& fs, const std::string& path, std::string_view date_text) {
  std::string content;
  if (!Read_Whole_File(fs, path, content)) return true;  // gone meanwhile
  if (!Parse_Results_Log(content, date_text).cut_short) return false;
  return fs.Now() - fs.Inspect(path).modified < kSettleSeconds;
}

void Require_Regular(const EntryInfo& entry, const std::string& path) {
  if (entry.kind != EntryKind::kRegular)
    throw Error("\"" + path + "\" is not a regular file; it was left as it is");
}

}  // namespace

std::string Game_Path(std::string_view game_dir, std::string_view name) {
  return std::string(game_dir) + "/" + std::string(name);
}

void Delete_Result_Logs(FileSystem& fs, std::string_view game_dir, int first) {
  for (int n = first; n <= 9; ++n)
    fs.Remove(Game_Path(game_dir, "RSResults" + std::to_string(n) + ".log"));
}

PassOutcome Read_Results(FileSystem& fs, std::string_view game_dir, std::string_view date_text) {
  Delete_Result_Logs(fs, game_dir, 1);
  const StatsLock lock(fs);

  const std::string log_path = Game_Path(game_dir, kResultsLogName);
  const std::string claimed_path = Game_Path(game_dir, kClaimedLogName);
  const EntryInfo claimed = fs.Inspect(claimed_path);
  if (claimed.kind == EntryKind::kMissing) {
    const EntryInfo log = fs.Inspect(log_path);
    if (log.kind == EntryKind::kMissing) return {};
    Require_Regular(log, log_path);
    if (Still_Being_Written(fs, log_path, date_text)) {
      PassOutcome waiting;
      waiting.waiting = true;
      return waiting;
    }
    try {
      fs.Rename(log_path, claimed_path);
    } catch (const IoError& error) {
      throw Error(std::string(error.what()) + "; nothing was merged, it will be tried again");
    }
  } else {
    Require_Regular(claimed, claimed_path);  // left claimed by an interrupted pass
  }

  std::string content;
  if (!Read_Whole_File(fs, claimed_path, content)) return {};
  const ResultsLog log = Parse_Results_Log(content, date_text);
  const auto stats_path = Stats_FileName(log.game_type);

  MergeJournal journal;
  journal.disposal.log_path = claimed_path;
  std::optional<std::string> failure = log.failure;
  if (!stats_path) failure = Unknown_Game_Type_Text(log.game_type);
  if (failure) {
    journal.disposal.kind = LogDisposal::Kind::kRename;
    journal.disposal.kept_as = Kept_Aside_Path(fs, game_dir);
  } else {
    journal.disposal.kind = LogDisposal::Kind::kRemove;
  }

  if (stats_path && !log.players.empty()) {
    journal.stats_path = *stats_path;
    try {
      fs.Open(*stats_path, OpenMode::kReadWrite);  // a stats file we cannot write fails here
      journal.writes = Plan_Merge(fs, *stats_path, log.players);
    } catch (const Error& error) {
      throw Error(std::string(error.what()) + " (the log is kept as \"" + claimed_path +
                  "\" and will be merged by a later pass)");
    }
  }
  Commit_Merge(fs, journal);

  if (failure)
    throw Error(*failure + " (the log was kept as \"" + journal.disposal.kept_as + "\")");
  PassOutcome merged;
  merged.merged = true;
  merged.game_type = log.game_type;
  merged.players = log.players.size();
  return merged;
}

}  // namespace tallyhawk
