#include "stats/merge_journal.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "base/coding.h"
#include "base/error.h"

namespace tallyhawk {
namespace {

// "THJ1" journals hold no game; "THJ2" adds the game section, "THJ3" to it why a log that
// failed part-way failed, "THJ4" where an imported game was first recorded (docs/formats.md);
// a game without an origin is still written as "THJ3". "THJ5" is an import's step over many
// games (ImportStep); it is never a history entry. A higher number is a journal of a newer
// version.
constexpr char kMagicStart[3] = {'T', 'H', 'J'};
constexpr char kVersion = '4';
constexpr char kImportVersion = '5';
constexpr const char* kJournalTempName = "Tallyhawk.journal.new";

// How the errors name the file at `path`: the journal, or a history entry.
std::string File_Text(std::string_view path) {
  std::string text = path == kJournalFileName ? "The merge journal \"" : "The history entry \"";
  return text.append(path).append("\"");
}

// Moves the log at `log_path` aside to `kept_as`, or, when another file has that name, to the
// first free one of "<name>-2.<extension>", "<name>-3.<extension>", ... Gives the name it took.
std::string Keep_Aside(Env& env, const std::string& log_path, const std::string& kept_as) {
  const std::size_t dot = std::min(kept_as.rfind('.'), kept_as.size());
  for (int n = 1;; ++n) {
    const std::string name =
        n == 1 ? kept_as : kept_as.substr(0, dot) + "-" + std::to_string(n) + kept_as.substr(dot);
    switch (env.Rename_No_Replace(log_path, name)) {
      case RenameOutcome::kRenamed:
        return name;
      case RenameOutcome::kNameTaken:
        continue;
      case RenameOutcome::kSourceMissing:
        throw IoError("Cannot rename \"" + log_path + "\": No such file or directory");
    }
  }
}

// Disposes of a journal's log. Gives the name a log kept aside took; empty for any other
// disposal, or when the log was gone already.
std::string Dispose_Of_Log(Env& env, const LogDisposal& disposal) {
  std::string kept_as;
  if (disposal.kind != LogDisposal::Kind::kNone &&
      env.Inspect(disposal.log_path).kind != EntryKind::kMissing) {
    switch (disposal.kind) {
      case LogDisposal::Kind::kNone:
        break;
      case LogDisposal::Kind::kRemove:
      case LogDisposal::Kind::kHistory:
        env.Remove(disposal.log_path);
        break;
      case LogDisposal::Kind::kRename:
        kept_as = Keep_Aside(env, disposal.log_path, disposal.kept_as);
        break;
    }
  }
  // Also when the log was gone already: the process that removed it may have ended before this.
  if (disposal.kind != LogDisposal::Kind::kNone) Sync_Directory_Of(env, disposal.log_path);
  return kept_as;
}

// The text added to a failure to put recorded games in the history.
std::string Waiting_Text(std::size_t games) {
  return std::string(games == 1 ? ". The game is recorded; it waits"
                                : ". The games are recorded; they wait") +
         " in \"Tallyhawk.journal\" to enter the history until the folder \"Tallyhawk.history\" "
         "can be written";
}

// Writes the records, disposes of the log and ends the journal `bytes`: removed, or kept as the
// game's history entry. Gives the name a log kept aside took.
std::string Carry_Out(Env& env, const MergeJournal& journal, std::string_view bytes) {
  if (!journal.writes.empty()) Write_Records(env, journal.stats_path, journal.writes);
  const std::string kept_as = Dispose_Of_Log(env, journal.disposal);
  if (!journal.game) {
    env.Remove(kJournalFileName);
    Sync_Directory_Of(env, kJournalFileName);
    return kept_as;
  }
  // Written, not renamed there: a power cut between the syncs of the two folders could undo the
  // entry's name and keep the journal's removal.
  const std::string entry = History_Path(env, journal.game->game_id);
  try {
    Make_Directory_Durably(env, kHistoryDirName);
    Write_File_Atomically(env, entry, bytes, {.temporary = entry + ".new"});
  } catch (const IoError& error) {
    throw IoError(std::string(error.what()) + Waiting_Text(1));
  }
  env.Remove(kJournalFileName);
  Sync_Directory_Of(env, kJournalFileName);
  Note_Last_Game_Id(env, journal.game->game_id);
  return kept_as;
}

// An import's step over many games ("THJ5"): the final image of every record it changes in each
// stats file, and the ids of its games, whose entries wait whole and synced beside their places
// as "<entry>.new" (Waiting_Entry_Path) from before the journal is written.
struct ImportStep {
  std::map<std::string, std::vector<RecordWrite>, std::less<>> writes;  // by stats file
  std::vector<std::uint32_t> game_ids;
};

std::string Waiting_Entry_Path(Env& env, std::uint32_t game_id) {
  return History_Path(env, game_id) + ".new";
}

std::string Encode_Import_Step(const ImportStep& step) {
  std::string out(kMagicStart, sizeof kMagicStart);
  out += kImportVersion;
  Put_U32(out, static_cast<std::uint32_t>(step.writes.size()));
  for (const auto& [path, writes] : step.writes) {
    Put_Text(out, path);
    Put_U32(out, static_cast<std::uint32_t>(writes.size()));
    for (const RecordWrite& write : writes) {
      Put_U32(out, write.index);
      out.append(reinterpret_cast<const char*>(write.record.bytes().data()), PlayerRecord::kSize);
    }
  }
  Put_U32(out, static_cast<std::uint32_t>(step.game_ids.size()));
  for (const std::uint32_t id : step.game_ids) Put_U32(out, id);
  return out;
}

ImportStep Decode_Import_Step(std::string_view bytes) {
  Decoder in(bytes, File_Text(kJournalFileName) + " is damaged; move it away to go on");
  char magic[4];
  in.Take(magic, sizeof magic);
  ImportStep step;
  for (std::uint32_t files = in.U32(); files > 0; --files) {
    std::vector<RecordWrite>& writes = step.writes[in.Text()];
    for (std::uint32_t count = in.U32(); count > 0; --count) {
      RecordWrite write;
      write.index = in.U32();
      in.Take(write.record.bytes().data(), PlayerRecord::kSize);
      writes.push_back(write);
    }
  }
  for (std::uint32_t games = in.U32(); games > 0; --games) step.game_ids.push_back(in.U32());
  if (!in.Done()) in.Fail();
  return step;
}

// Writes the records of `step`, puts its games' waiting entries in their places and ends the
// journal. `resuming`: after an interruption, when some entries may be in place already.
void Carry_Out(Env& env, const ImportStep& step, bool resuming) {
  for (const auto& [path, writes] : step.writes) Write_Records(env, path, writes);
  if (!step.game_ids.empty()) {
    try {
      for (const std::uint32_t id : step.game_ids) {
        const std::string waiting = Waiting_Entry_Path(env, id);
        if (resuming && env.Inspect(waiting).kind == EntryKind::kMissing) {
          const std::string entry = History_Path(env, id);
          if (env.Inspect(entry).kind != EntryKind::kRegular)
            throw IoError("\"" + waiting + "\" and \"" + entry + "\" are both missing");
          continue;  // put in place before the interruption
        }
        env.Rename(waiting, History_Path(env, id));
      }
      env.Sync_Directory(kHistoryDirName);
    } catch (const IoError& error) {
      throw IoError(std::string(error.what()) + Waiting_Text(step.game_ids.size()));
    }
  }
  env.Remove(kJournalFileName);
  Sync_Directory_Of(env, kJournalFileName);
  if (!step.game_ids.empty()) Note_Last_Game_Id(env, step.game_ids.back());
}

// Whether `bytes` are an import's journal.
bool Is_Import_Step(std::string_view bytes) {
  return bytes.size() > sizeof kMagicStart && bytes[sizeof kMagicStart] == kImportVersion &&
         std::memcmp(bytes.data(), kMagicStart, sizeof kMagicStart) == 0;
}

}  // namespace

std::string Encode_Journal(const MergeJournal& journal) {
  const char version = journal.game ? Game_Format(*journal.game) : '3';
  std::string out(kMagicStart, sizeof kMagicStart);
  out += version;
  Put_Text(out, journal.stats_path);
  Put_U32(out, static_cast<std::uint32_t>(journal.disposal.kind));
  Put_Text(out, journal.disposal.log_path);
  Put_Text(out, journal.disposal.kept_as);
  Put_U32(out, static_cast<std::uint32_t>(journal.writes.size()));
  for (const RecordWrite& write : journal.writes) {
    Put_U32(out, write.index);
    out.append(reinterpret_cast<const char*>(write.record.bytes().data()), PlayerRecord::kSize);
  }
  Put_U32(out, journal.game ? 1 : 0);
  if (journal.game) Put_Game(out, *journal.game, version);
  return out;
}

MergeJournal Decode_Journal(std::string_view bytes, std::string_view path) {
  Decoder in(bytes, File_Text(path) + " is damaged; move it away to go on");
  char magic[4];
  in.Take(magic, sizeof magic);
  const char version = magic[3];
  if (std::memcmp(magic, kMagicStart, sizeof kMagicStart) != 0 || version < '1') in.Fail();
  if (version > kVersion) {
    throw NewerFormatError(File_Text(path) +
                           " was made by a newer Tallyhawk and cannot be read by this one");
  }
  MergeJournal journal;
  journal.stats_path = in.Text();
  const std::uint32_t kind = in.U32();
  if (kind > static_cast<std::uint32_t>(LogDisposal::Kind::kHistory)) in.Fail();
  journal.disposal.kind = static_cast<LogDisposal::Kind>(kind);
  journal.disposal.log_path = in.Text();
  journal.disposal.kept_as = in.Text();
  const std::uint32_t count = in.U32();
  for (std::uint32_t i = 0; i < count; ++i) {
    RecordWrite write;
    write.index = in.U32();
    in.Take(write.record.bytes().data(), PlayerRecord::kSize);
    journal.writes.push_back(write);
  }
  if (version >= '2') {
    const std::uint32_t games = in.U32();
    if (games > 1) in.Fail();
    if (games == 1) journal.game = Take_Game(in, version);
  }
  if (!in.Done()) in.Fail();
  if (journal.disposal.kind == LogDisposal::Kind::kHistory && !journal.game) in.Fail();
  return journal;
}

CommittedMerge Commit_Merge(Env& env, const MergeJournal& journal) {
  const std::string bytes = Encode_Journal(journal);
  Write_File_Atomically(env, kJournalFileName, bytes, {.temporary = kJournalTempName});
  return {Carry_Out(env, journal, bytes), bytes.size()};
}

std::vector<std::uint64_t> Commit_Merges(Env& env, const std::vector<MergeJournal>& journals) {
  if (journals.size() == 1) {
    const CommittedMerge committed = Commit_Merge(env, journals.front());
    return {committed.entry_size};
  }
  // The entries first, whole and synced with their names, so that the journal, once written,
  // can always put them in place.
  ImportStep step;
  std::vector<std::uint64_t> entry_sizes;
  std::vector<std::string> waiting;
  try {
    Make_Directory_Durably(env, kHistoryDirName);
    for (const MergeJournal& journal : journals) {
      if (!journal.game) continue;
      const std::string bytes = Encode_Journal(journal);
      waiting.push_back(Waiting_Entry_Path(env, journal.game->game_id));
      Create_Afresh(env, waiting.back())->Write_At(0, bytes.data(), bytes.size());
      step.game_ids.push_back(journal.game->game_id);
      entry_sizes.push_back(bytes.size());
    }
    env.Sync_Files(waiting);
    env.Sync_Directory(kHistoryDirName);
  } catch (const Error&) {
    for (const std::string& path : waiting) Remove_Quietly(env, path);
    throw;
  }
  for (const MergeJournal& journal : journals) {
    if (journal.writes.empty()) continue;
    std::vector<RecordWrite>& writes = step.writes[journal.stats_path];
    writes.insert(writes.end(), journal.writes.begin(), journal.writes.end());
  }
  for (auto& [path, writes] : step.writes) writes = Last_Images(std::move(writes));
  Write_File_Atomically(env, kJournalFileName, Encode_Import_Step(step),
                        {.temporary = kJournalTempName});
  Carry_Out(env, step, false);
  return entry_sizes;
}

void Complete_Interrupted_Merge(Env& env, const StatsLock&) {
  std::string bytes;
  if (!Read_Whole_File(env, kJournalFileName, bytes)) return;
  if (Is_Import_Step(bytes)) {
    Carry_Out(env, Decode_Import_Step(bytes), true);
  } else {
    Carry_Out(env, Decode_Journal(bytes), bytes);
  }
}

}  // namespace tallyhawk
