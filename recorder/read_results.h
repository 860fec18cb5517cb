// One pass of the recorder over the game directory: the other result logs "RSResults1.log" to
// "RSResults9.log" are deleted, "RSResults0.log" is claimed when the game has finished it, and
// every claimed game is read, merged into the stats file of its game type and moved into the
// history (stats/history.h).
//
// Every game is merged exactly once, also when several recorders share the game directory. A
// finished log is claimed by renaming it to a name of its own, "RSResults0-<time>-<n>.claimed",
// that no other file has (the rename never replaces one), before it is read; the claimed games
// form a queue that every pass works through in order. The merge of a game, the removal of its
// claimed log and its history entry are one journalled step (stats/merge_journal.h); a claimed
// log left by a crash is simply still in the queue. A game whose merge fails (a stats file that
// cannot be read or written, a record that cannot be derived) stays in the queue and is tried
// again by later passes, while newer logs are still claimed and merged. A log that fails part-way
// has the players before the failing block merged and kept in the history, marked as a failed
// log's, in the same step; the log is kept aside under a name of its own, never read again.
//
// A log is not taken while a process holds it open for writing. A log that looks unfinished (a
// block or the header cut short, no line end after its last line) may be a game's still being
// written, with the file closed between pieces: it waits until it has not changed for the
// unfinished settle time (30 s) before it is read as it is. A log that looks whole is taken at
// once, or, where nobody can tell whether it is still open, once it has not changed for the
// settle time (2 s).
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "env/env.h"

namespace tallyhawk {

inline constexpr const char* kResultsLogName = "RSResults0.log";
// Claimed logs are named kClaimedPrefix...kClaimedSuffix.
inline constexpr const char* kClaimedPrefix = "RSResults0";
inline constexpr const char* kClaimedSuffix = ".claimed";

// What a pass is given besides the game directory.
struct ReadResultsOptions {
  // Stamps every record the pass merges (cut to PlayerRecord::kDateCapacity): the short date
  // of the user's regional formats when the pass runs.
  std::string date_text;
  // How long a log that looks whole must lie unchanged before it is taken, where nobody can
  // tell whether a process still holds it open.
  std::chrono::milliseconds settle = std::chrono::seconds(2);
  // How long a log that looks unfinished must lie unchanged before it is read as it is, and,
  // failing part-way, kept aside.
  std::chrono::milliseconds unfinished_settle = std::chrono::seconds(30);
};

// Deletes "RSResults<first>.log" to "RSResults9.log"; outcomes are ignored.
void Delete_Result_Logs(Env& env, std::string_view game_dir, int first);

struct RecordedGame {
  std::string game_type;
  std::size_t players = 0;
};

struct PassOutcome {
  std::vector<RecordedGame> recorded;  // games merged by this pass, in order
  bool waiting = false;                // a log lies there that the game may still be writing
  // What went wrong, one text each: why a game waits in the queue, why a log was kept aside
  // or could not be claimed, why the pass could not work on the stats files.
  std::vector<std::string> errors;
};

// One pass. Takes the StatsLock of the current directory while it works on the queue, and
// first completes a merge that a crash interrupted. Never throws Error: failures are in
// `errors`.
PassOutcome Read_Results(Env& env, std::string_view game_dir, const ReadResultsOptions& options);

}  // namespace tallyhawk
