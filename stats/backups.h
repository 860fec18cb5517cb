// Backups: before an action removes or replaces records of a stats file (Delete Player, Delete
// Players, Delete Player Stats File, rebuild, undo), the file as it was is kept in the directory
// "Tallyhawk.backups" of the working directory, so that the action can be undone. A backup
// holds the file's bytes as they were (or the fact that there was none), the action that followed,
// the time and the newest game id of the history then, from which an undo merges the later games
// again. The newest 20 backups of each stats file are kept.
//
// Entries are named "<stats file>.<number, 8 digits or more>.backup", numbered upwards per stats
// file. Callers hold the StatsLock.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stats/env.h"
#include "stats/player_record.h"

namespace tallyhawk {

inline constexpr const char* kBackupDirName = "Tallyhawk.backups";
inline constexpr std::size_t kBackupsKept = 20;

// The actions that take backups, as backups name them.
inline constexpr std::string_view kDeletePlayerAction = "delete-player";
inline constexpr std::string_view kDeletePlayersAction = "delete-players";
inline constexpr std::string_view kDeleteFileAction = "delete-file";
inline constexpr std::string_view kRebuildAction = "rebuild";
inline constexpr std::string_view kUndoAction = "undo";

struct Backup {
  std::string path;        // its file
  std::string action;      // "delete-player", "delete-players", "delete-file", "rebuild", "undo"
  std::int64_t taken = 0;  // seconds since the epoch
  std::uint32_t last_game_id = 0;  // the newest game of the history when it was taken
  bool had_file = false;           // false: there was no stats file
  std::uint64_t size = 0;          // of the file, in bytes
  std::uint64_t record_count() const { return size / PlayerRecord::kSize; }
};

// Keeps the stats file at `stats_path` as it is now, before `action`, and removes the oldest
// backups of that file beyond 20. Throws IoError saying why when the backup cannot be taken
// whole; the caller's action must then not happen.
void Take_Backup(Env& env, const std::string& stats_path, std::string_view action);

// The backups of the stats file at `stats_path`, newest first, without their records. Throws
// Error naming a backup that cannot be read.
std::vector<Backup> List_Backups(Env& env, const std::string& stats_path);

// The records a backup holds; nullopt when it holds that there was no file. Throws Error when
// the backup cannot be read whole or holds a file that was not a whole number of records.
std::optional<std::vector<PlayerRecord>> Read_Backup_Records(Env& env, const Backup& backup);

}  // namespace tallyhawk
