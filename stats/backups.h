// Backups: before an action removes or replaces records of a stats file (Delete Player, Delete
// Players, Delete Player Stats File, rebuild, undo), the file as it was is kept in the directory
// "Tallyhawk.backups" of the working directory, so that the action can be undone. A backup
// holds the file's bytes and permission bits as they were (or the fact that there was none), the
// action that followed, the time and the newest game id of the history then, from which an undo
// merges the later games again. A backup is kept only for an action that was carried out; the
// newest 20 of each stats file are kept, and the one an undo put back.
//
// Entries are named "<stats file>.<number, 8 digits or more>.backup", numbered upwards per stats
// file. Callers hold the StatsLock.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "env/env.h"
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
  std::string damage;      // why it is damaged ("The backup ... is damaged"); empty when not
  std::string action;      // "delete-player", "delete-players", "delete-file", "rebuild", "undo"
  std::int64_t taken = 0;  // seconds since the epoch
  std::uint32_t last_game_id = 0;     // the newest game of the history when it was taken
  bool had_file = false;              // false: there was no stats file
  std::uint64_t size = 0;             // of the file, in bytes
  std::optional<std::uint32_t> mode;  // the file's permission bits; none from an older backup
  std::uint64_t record_count() const { return size / PlayerRecord::kSize; }
};

// How a change reaches the stats file: in one atomic step (a rename, a removal), so that a
// failure leaves the file as it was, or in place, where a failure may leave it part written.
enum class ChangeStep { kAtomic, kInPlace };

// Carries out `change`, an action on the stats file at `stats_path` that removes or replaces
// records, with a backup. `change` checks all it can first, then calls `take_backup` just
// before its first change; that throws IoError saying why when the backup cannot be taken whole
// (leaving nothing of it), and the action must then not happen. The backup is kept when `change`
// returns, and when it throws after the backup was taken for a change made in place: a failed
// atomic change removes it again. Once `change` returned, the oldest backups of the file beyond
// 20 are removed, never `restored` (the path of the backup an undo put back). `as_read`: the
// file's bytes as the caller read them under the lock, which the backup keeps instead of
// reading the file again; without them the backup reads it (or finds there is none).
void Change_With_Backup(Env& env, const std::string& stats_path, std::string_view action,
                        ChangeStep step,
                        const std::function<void(const std::function<void()>& take_backup)>& change,
                        const std::string& restored = {},
                        std::optional<std::string_view> as_read = std::nullopt);

// The backups of the stats file at `stats_path`, newest first, without their records; a damaged
// one is listed in its place with its `damage` and no other field. Throws IoError when a read
// fails.
std::vector<Backup> List_Backups(Env& env, const std::string& stats_path);

// The newest game id that a backup of the stats file at `stats_path` noted; 0 when there is
// none. Each backup notes the newest id given when it is taken, which is at least that of every
// backup before it, so the newest backup that is not damaged is the only one read. Throws
// IoError when a read fails.
std::uint32_t Newest_Backup_Game_Id(Env& env, const std::string& stats_path);

// The records a backup holds; nullopt when it holds that there was no file. Throws Error when
// the backup is damaged, cannot be read whole or holds a file that was not a whole number of
// records.
std::optional<std::vector<PlayerRecord>> Read_Backup_Records(Env& env, const Backup& backup);

}  // namespace tallyhawk
