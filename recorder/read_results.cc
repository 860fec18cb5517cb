#include "recorder/read_results.h"

#include <algorithm>
#include <ctime>

#include "base/error.h"
#include "recorder/results_log.h"
#include "stats/merge_journal.h"
#include "stats/record_game.h"
#include "stats/stats_session.h"

namespace tallyhawk {
namespace {

// The local time of now as it stamps the names of claimed and kept-aside logs.
std::string Stamp_Of_Now(Env& env) {
  return Time_Stamp_Text(env, std::chrono::system_clock::to_time_t(env.Now()));
}

// "RSResults0-failed-<stamp>.log": where a log is kept aside; the journal numbers it on when
// that name is taken.
std::string Kept_Aside_Path(Env& env, std::string_view game_dir) {
  return env.Join_Path(game_dir, "RSResults0-failed-" + Stamp_Of_Now(env) + ".log");
}

// "RSResults0-<stamp>-<nnnn>.claimed": names sort in the order of their claims.
std::string Claimed_Path(Env& env, std::string_view game_dir, const std::string& stamp, int n) {
  char number[16];
  std::snprintf(number, sizeof number, "-%04d", n);
  return env.Join_Path(game_dir,
                       std::string(kClaimedPrefix) + "-" + stamp + number + kClaimedSuffix);
}

// The claimed logs, oldest claim first.
std::vector<std::string> Queue(Env& env, std::string_view game_dir) {
  const std::string_view prefix = kClaimedPrefix;
  const std::string_view suffix = kClaimedSuffix;
  std::vector<std::string> queue;
  for (const std::string& name : env.List(env.Join_Path(game_dir, ""))) {
    if (name.size() >= prefix.size() + suffix.size() && name.starts_with(prefix) &&
        name.ends_with(suffix)) {
      queue.push_back(name);
    }
  }
  std::sort(queue.begin(), queue.end());
  return queue;
}

std::string Not_Regular_Text(const std::string& path) {
  return "\"" + path + "\" is not a regular file; it was left as it is";
}

// Whether the game may still be writing the log at `path`, last modified at `modified`: some
// process holds it open for writing, or it changed less than the unfinished settle time ago and
// looks unfinished, or, where open writers cannot be told, it changed less than the settle time
// ago. A modification time in the future counts as a change only within those times, so a wrong
// clock delays a log by at most twice them. `content`: the log as read already; read here when
// it is needed and not given.
bool May_Be_Written(Env& env, const std::string& path, TimePoint modified,
                    const ReadResultsOptions& options, const std::string* content = nullptr) {
  const Writers writers = env.Open_Writers(path);
  if (writers == Writers::kSome) return true;
  const auto age = env.Now() - modified;
  const auto within = [&](std::chrono::milliseconds time) { return age < time && age > -time; };
  if (writers == Writers::kUnknown && within(options.settle)) return true;
  if (!within(options.unfinished_settle)) return false;
  std::string read;
  if (content == nullptr) {
    if (!Read_Whole_File(env, path, read)) return true;  // gone meanwhile
    content = &read;
  }
  return !Looks_Whole(*content);
}

// Claims "RSResults0.log" into the queue when the game is done with it.
void Claim_Finished_Log(Env& env, std::string_view game_dir, const ReadResultsOptions& options,
                        PassOutcome& outcome) {
  const std::string log_path = env.Join_Path(game_dir, kResultsLogName);
  const EntryInfo log = env.Inspect(log_path);
  if (log.kind == EntryKind::kMissing) return;
  if (log.kind != EntryKind::kRegular) throw Error(Not_Regular_Text(log_path));
  if (May_Be_Written(env, log_path, log.modified, options)) {
    outcome.waiting = true;
    return;
  }
  try {
    const std::string stamp = Stamp_Of_Now(env);
    RenameOutcome outcome = RenameOutcome::kNameTaken;
    for (int n = 1; outcome == RenameOutcome::kNameTaken; ++n)
      outcome = env.Rename_No_Replace(log_path, Claimed_Path(env, game_dir, stamp, n));
    // kSourceMissing: another recorder claimed it first, and the next log may already be there.
  } catch (const IoError& error) {
    throw Error(std::string(error.what()) + "; nothing was merged, it will be tried again");
  }
}

// Gives a claimed log that the game may still be writing back its name "RSResults0.log", where
// the game goes on writing it and a later pass claims it when it is finished. When the game
// has begun another log meanwhile, it waits in the queue under its claimed name.
void Put_Back(Env& env, std::string_view game_dir, const std::string& claimed_path) {
  env.Rename_No_Replace(claimed_path, env.Join_Path(game_dir, kResultsLogName));
}

// Reads the claimed game at `claimed_path` once and records it (stats/record_game.h). A game
// that cannot be recorded stays queued; false when the pass must stop, because a journal may be
// left for the next action to complete, or because the log is not finished and the games
// claimed after it must wait for it.
bool Record_Claimed(StatsSession& session, std::string_view game_dir,
                    const std::string& claimed_path, const ReadResultsOptions& options,
                    PassOutcome& outcome) {
  Env& env = session.env();
  const auto waits = [&](const Error& error) {
    outcome.errors.push_back(std::string(error.what()) + " (the game waits as \"" + claimed_path +
                             "\" and will be merged by a later pass)");
  };
  const EntryInfo claimed = env.Inspect(claimed_path);
  if (claimed.kind == EntryKind::kMissing) return true;  // merged by another recorder meanwhile
  if (claimed.kind != EntryKind::kRegular) {
    outcome.errors.push_back(Not_Regular_Text(claimed_path));
    return true;
  }
  std::string content;
  try {
    if (!Read_Whole_File(env, claimed_path, content)) return true;
  } catch (const Error& error) {
    waits(error);
    return true;
  }
  // Looked at again: a claim that came between another recorder's claim and the game's next log
  // may have taken that log before it was finished.
  if (May_Be_Written(env, claimed_path, claimed.modified, options, &content)) {
    outcome.waiting = true;
    Put_Back(env, game_dir, claimed_path);
    return false;
  }
  ResultsLog log;
  RecordedLog recorded;
  try {
    log = Parse_Results_Log(content, options.date_text);
    recorded = Record_Game(session, log,
                           {.path = claimed_path,
                            .kept_aside = Kept_Aside_Path(env, game_dir),
                            .content = std::move(content)},
                           options.date_text);
  } catch (const RecordingInterrupted& error) {
    waits(error);
    return false;
  } catch (const Error& error) {
    waits(error);
    return true;
  }
  if (recorded.failure) {
    outcome.errors.push_back(*recorded.failure + " (the log was kept as \"" + recorded.kept_as +
                             "\")");
  } else {
    outcome.recorded.push_back({log.game_type, log.players.size()});
  }
  return true;
}

}  // namespace

void Delete_Result_Logs(Env& env, std::string_view game_dir, int first) {
  for (int n = first; n <= 9; ++n)
    env.Remove(env.Join_Path(game_dir, "RSResults" + std::to_string(n) + ".log"));
}

PassOutcome Read_Results(Env& env, std::string_view game_dir, const ReadResultsOptions& options) {
  PassOutcome outcome;
  try {
    Delete_Result_Logs(env, game_dir, 1);
    Claim_Finished_Log(env, game_dir, options, outcome);
  } catch (const Error& error) {
    outcome.errors.push_back(error.what());
  }
  try {
    const std::vector<std::string> queue = Queue(env, game_dir);
    if (queue.empty() && env.Inspect(kJournalFileName).kind == EntryKind::kMissing)
      return outcome;  // nothing to do: no lock taken
    StatsSession session(env);
    // The claims, this pass's and those a crash left, outlast a power cut before a merge rests
    // on them.
    if (!queue.empty()) Sync_Directory_Of(env, env.Join_Path(game_dir, kResultsLogName));
    for (const std::string& name : queue) {
      if (!Record_Claimed(session, game_dir, env.Join_Path(game_dir, name), options, outcome))
        break;
    }
  } catch (const Error& error) {
    outcome.errors.push_back(error.what());
  }
  return outcome;
}

}  // namespace tallyhawk
