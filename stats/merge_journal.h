// The merge journal makes the recording of one game all-or-nothing and exactly-once, whatever
// moment a crash strikes. Before the recorder touches a stats file it writes, atomically, a
// journal holding the final images of the records it will write and what then becomes of the
// claimed result log (removed, or kept aside under another name). It then writes the records,
// disposes of the log and removes the journal, or, for a game that goes into the history (a log
// of a game type merged whole, or its players before a failing block), renames the journal to
// the game's history entry: the journal holds the game whole, so the entry appears exactly when
// the game is done (stats/history.h). Every action that next takes the StatsLock first finds a
// journal left by a crash and completes it: writing the same images again and disposing of the
// log are idempotent, so a game is never lost and never counted twice, in the stats file and in
// the history alike.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "env/env.h"
#include "stats/history.h"
#include "stats/merge.h"
#include "stats/stats_lock.h"

namespace tallyhawk {

inline constexpr const char* kJournalFileName = "Tallyhawk.journal";

// What becomes of the claimed log. Whenever the journal holds a game, the journal is kept as
// the game's history entry.
struct LogDisposal {
  // kHistory: the log is removed; the journal holds a game merged whole.
  enum class Kind : std::uint32_t { kNone = 0, kRemove = 1, kRename = 2, kHistory = 3 };
  Kind kind = Kind::kNone;
  std::string log_path;  // the claimed log
  std::string kept_as;   // kRename: where it is kept, or "<name>-2.log", ... when that is taken
  friend bool operator==(const LogDisposal&, const LogDisposal&) = default;
};

struct MergeJournal {
  std::string stats_path;
  std::vector<RecordWrite> writes;
  LogDisposal disposal;
  std::optional<HistoryGame> game;  // present for kHistory, and for a log that failed part-way
  friend bool operator==(const MergeJournal&, const MergeJournal&) = default;
};

std::string Encode_Journal(const MergeJournal& journal);
// Decodes the journal, or the history entry, at `path`. Throws NewerFormatError for one made by
// a newer Tallyhawk, Error when the bytes are not a whole journal or a kHistory journal lacks its
// game; the texts name `path`.
MergeJournal Decode_Journal(std::string_view bytes, std::string_view path = kJournalFileName);

// What a committed journal left.
struct CommittedMerge {
  std::string kept_as;           // the name a log kept aside took
  std::uint64_t entry_size = 0;  // of the game's history entry, when it holds a game
};

// Writes the journal, carries it out and removes it (or keeps it in the history). The history
// index is the caller's to extend (stats/history_index.h); a journal completed after a crash
// leaves its game to the index's next reader.
CommittedMerge Commit_Merge(Env& env, const MergeJournal& journal);

// Commits several journals, each a game's step as Commit_Merge's, as one: a single journal holds
// them all, so a crash or a power cut leaves every one of them carried out or none, and their
// records and history entries are synced once for all. Each game's history entry is the bytes
// its own journal would have. For an import, which enters many games at once. Gives the size of
// each game's entry, in order.
std::vector<std::uint64_t> Commit_Merges(Env& env, const std::vector<MergeJournal>& journals);

// Completes a journal left behind by an interrupted Commit_Merge; nothing when there is none.
// The first step of every action under `held`, before it reads or writes a stats file or the
// history. Throws Error when the journal cannot be read whole, IoError when it cannot be
// carried out.
void Complete_Interrupted_Merge(Env& env, const StatsLock& held);

}  // namespace tallyhawk
