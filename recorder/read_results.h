// One pass of the recorder over the game directory: the other result logs "RSResults1.log" to
// "RSResults9.log" are deleted, and "RSResults0.log", when it lies there whole, is claimed,
// read, merged into the stats file of its game type and moved into the history
// (stats/history.h).
//
// Every game is merged exactly once. The log is claimed by renaming it to "RSResults0.claimed"
// before it is read, so no other pass reads it again; the merge, the removal of the claimed
// log and the game's history entry are one journalled step (stats/merge_journal.h); a claimed log
// left by a crash is taken up by the next pass. A log that fails part-way has the players before
// the failing block merged and is kept aside in the game directory under a name of its own, never
// read again. A log the game may still be writing (cut short, changed in the last two seconds)
// waits.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "stats/file_system.h"

namespace tallyhawk {

inline constexpr const char* kResultsLogName = "RSResults0.log";
inline constexpr const char* kClaimedLogName = "RSResults0.claimed";
inline constexpr int kSettleSeconds = 2;

// Path of a file in the game directory: the directory, "/", the name.
std::string Game_Path(std::string_view game_dir, std::string_view name);

// Deletes "RSResults<first>.log" to "RSResults9.log"; outcomes are ignored.
void Delete_Result_Logs(FileSystem& fs, std::string_view game_dir, int first);

struct PassOutcome {
  bool merged = false;   // a log was read and its players merged
  bool waiting = false;  // a log lies there that the game may still be writing
  std::string game_type;
  std::size_t players = 0;
};

// One pass. `date_text` stamps every merged record. Takes the StatsLock of the current
// directory for its length. Throws Error when a log could not be read or merged: the text says
// why and, where the log was kept aside or left claimed, where it lies.
PassOutcome Read_Results(FileSystem& fs, std::string_view game_dir, std::string_view date_text);

}  // namespace tallyhawk
