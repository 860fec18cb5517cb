#include "utilities/replay.h"

#include <optional>
#include <string>
#include <vector>

#include "stats/error.h"
#include "stats/game_type.h"
#include "stats/history.h"
#include "stats/merge.h"
#include "stats/merge_journal.h"
#include "stats/stats_file.h"
#include "stats/stats_lock.h"

namespace tallyhawk {
namespace {

// Merges `games` into `start` (nullopt: no file), takes a backup before `action` and replaces
// the stats file with the result; with no file to start from and no game it removes the file.
// Gives the number of records written.
std::size_t Put_Back(Env& env, const std::string& stats_path,
                     std::optional<std::vector<PlayerRecord>> start,
                     const std::vector<HistoryGame>& games, std::string_view action) {
  const bool had_start = start.has_value();
  MergedRecords merged(std::move(start).value_or(std::vector<PlayerRecord>{}));
  for (const HistoryGame& game : games) merged.Merge_Game(game.players);
  Take_Backup(env, stats_path, action);
  if (!had_start && games.empty()) {
    env.Remove(stats_path);
    return 0;
  }
  Replace_Stats_File(env, stats_path, merged.records());
  return merged.records().size();
}

}  // namespace

Rebuilt Rebuild_Stats_File(Env& env, std::string_view game_type) {
  const std::string stats_path(Known_Game_Type(game_type).stats_file);
  const StatsLock lock(env);
  Complete_Interrupted_Merge(env, lock);
  const std::vector<HistoryGame> games = Read_History(env, game_type);
  const std::size_t records = Put_Back(env, stats_path, std::nullopt, games, kRebuildAction);
  return {games.size(), records};
}

Undone Undo_Backup(Env& env, std::string_view game_type, std::size_t number) {
  const std::string stats_path(Known_Game_Type(game_type).stats_file);
  const StatsLock lock(env);
  Complete_Interrupted_Merge(env, lock);
  const std::vector<Backup> backups = List_Backups(env, stats_path);
  if (backups.empty()) {
    throw Error("There is no backup of \"" + stats_path + "\" to undo: no " +
                std::string(game_type) + " records were deleted, rebuilt or undone here");
  }
  if (number < 1 || number > backups.size()) {
    throw Error("There is no backup " + std::to_string(number) + " of \"" + stats_path +
                "\": backups 1 to " + std::to_string(backups.size()) + " are kept");
  }
  const Backup& backup = backups[number - 1];
  const std::vector<HistoryGame> games = Read_History(env, game_type, backup.last_game_id);
  const std::size_t records =
      Put_Back(env, stats_path, Read_Backup_Records(env, backup), games, kUndoAction);
  return {backup, games.size(), records};
}

}  // namespace tallyhawk
