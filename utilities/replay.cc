#include "utilities/replay.h"

#include <algorithm>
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

// The newest game id given: the history's, or a backup's of either type where that is newer.
std::uint32_t Newest_Given_Id(Env& env) {
  std::uint32_t newest = Newest_Noted_Game_Id(env);
  try {
    for (const GameTypeInfo& type : kGameTypes) {
      for (const Backup& backup : List_Backups(env, std::string(type.stats_file)))
        newest = std::max(newest, backup.last_game_id);
    }
  } catch (const IoError&) {
    // No backups to be read: the backup this action takes fails and says why.
  }
  return newest;
}

// Checks that `read` (the entries from `first` on) holds every game from `first` to the newest
// given; gives the ids it lacks
// or could not read when `options` allows going on without them, and throws an Error, the
// sentence `refusal` and one naming them, otherwise.
std::vector<std::uint32_t> Check_Range(Env& env, const HistoryRead& read, std::uint32_t first,
                                       const std::string& refusal, std::string_view command,
                                       const ReplayOptions& options) {
  std::vector<std::uint32_t> missing;
  std::size_t next = 0;  // into read.ids
  const std::uint32_t newest = Newest_Given_Id(env);
  for (std::uint32_t id = first; id != 0 && id <= newest; ++id) {
    while (next < read.ids.size() && read.ids[next] < id) ++next;
    if (next == read.ids.size() || read.ids[next] != id) missing.push_back(id);
    if (id == UINT32_MAX) break;
  }
  std::vector<std::uint32_t> passed_over = missing;
  for (const UnreadableEntry& entry : read.unreadable) passed_over.push_back(entry.game_id);
  std::sort(passed_over.begin(), passed_over.end());
  if (passed_over.empty() || options.allow_missing) return passed_over;

  std::string text = refusal;
  if (!missing.empty()) {
    text += (missing.size() == 1 ? " Game " : " Games ") + Id_Ranges_Text(missing) +
            (missing.size() == 1 ? " is" : " are") + " missing from the history.";
  }
  for (const UnreadableEntry& entry : read.unreadable) text += " " + entry.text + ".";
  throw Error(text + " Nothing was changed. Put them back into \"" + kHistoryDirName +
              "\", or go on without them ('tallyhawk " + std::string(command) +
              " --allow-missing'); a missing game may be of either type.");
}

// Merges `games` into `start` (nullopt: no file) and, with a backup before `action`, replaces
// the stats file with the result, with the permission bits `mode` where given; with no file to
// start from and no game it removes the file. Gives the number of records written.
std::size_t Put_Back(Env& env, const std::string& stats_path,
                     std::optional<std::vector<PlayerRecord>> start,
                     const std::vector<HistoryGame>& games, std::string_view action,
                     std::optional<std::uint32_t> mode = std::nullopt,
                     const std::string& restored = {}) {
  const bool had_start = start.has_value();
  MergedRecords merged(std::move(start).value_or(std::vector<PlayerRecord>{}));
  for (const HistoryGame& game : games) merged.Merge_Game(game.players);
  const bool no_file = !had_start && games.empty();
  Change_With_Backup(
      env, stats_path, action,
      [&](const std::function<void()>& take_backup) {
        if (no_file) {
          Remove_Stats_File(env, stats_path, take_backup);
        } else {
          Replace_Stats_File(env, stats_path, merged.records(),
                             {.mode = mode, .before_rename = take_backup});
        }
      },
      restored);
  return no_file ? 0 : merged.records().size();
}

}  // namespace

std::string Id_Ranges_Text(const std::vector<std::uint32_t>& ids) {
  std::string text;
  for (std::size_t i = 0; i < ids.size();) {
    std::size_t end = i + 1;
    while (end < ids.size() && ids[end] == ids[end - 1] + 1) ++end;
    if (!text.empty()) text += ", ";
    text += std::to_string(ids[i]);
    if (end - i > 1) text += "-" + std::to_string(ids[end - 1]);
    i = end;
  }
  return text;
}

Rebuilt Rebuild_Stats_File(Env& env, std::string_view game_type, const ReplayOptions& options) {
  const std::string stats_path(Known_Game_Type(game_type).stats_file);
  const StatsLock lock(env);
  Complete_Interrupted_Merge(env, lock);
  const HistoryRead read = Read_History(env, game_type);
  const std::uint32_t first_id = read.ids.empty() ? 1 : read.ids.front();
  Rebuilt rebuilt{.games = read.games.size(),
                  .first_id = read.ids.empty() ? 0 : first_id,
                  .passed_over = Check_Range(env, read, first_id,
                                             "Cannot rebuild \"" + stats_path +
                                                 "\": it needs every game from game " +
                                                 std::to_string(first_id) + " on.",
                                             "rebuild", options)};
  rebuilt.records = Put_Back(env, stats_path, std::nullopt, read.games, kRebuildAction);
  return rebuilt;
}

Undone Undo_Backup(Env& env, std::string_view game_type, std::size_t number,
                   const ReplayOptions& options) {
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
  if (!backup.damage.empty()) throw Error(backup.damage + "; nothing was changed.");
  const HistoryRead read = Read_History(env, game_type, backup.last_game_id);
  Undone undone{.backup = backup,
                .games = read.games.size(),
                .passed_over = Check_Range(env, read, backup.last_game_id + 1,
                                           "Cannot undo to backup " + std::to_string(number) +
                                               " of \"" + stats_path +
                                               "\": the games recorded after it must be merged "
                                               "again.",
                                           "undo", options)};
  undone.records = Put_Back(env, stats_path, Read_Backup_Records(env, backup), read.games,
                            kUndoAction, backup.mode, backup.path);
  return undone;
}

}  // namespace tallyhawk
