/*
 * Puts a stats file back by merging recorded games again, onto nothing for a rebuild and onto the
 * records of a backup for an undo. Both entry points take the same path: open a StatsSession, read
 * the history, let Check_Range refuse or list the gaps, then have Put_Back merge in memory and
 * swap the file. The checks come before Put_Back, so a refusal leaves the stats file untouched.
 */
#include "utilities/replay.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "base/error.h"
#include "stats/alias_file.h"
#include "stats/game_type.h"
#include "stats/history.h"
#include "stats/history_entries.h"
#include "stats/history_index.h"
#include "stats/merge.h"
#include "stats/stats_session.h"

namespace tallyhawk {
namespace {

// Sorts `ranges` and joins those that overlap or touch.
std::vector<IdRange> Joined(std::vector<IdRange> ranges) {
  // Once sorted by first id, a range can join only the last one in `joined`, so one pass is
  // enough.
  std::sort(ranges.begin(), ranges.end(),
            [](const IdRange& a, const IdRange& b) { return a.first < b.first; });
  std::vector<IdRange> joined;
  for (const IdRange& range : ranges) {
    // The sum is made in 64 bits, as a `last` of 4294967295 would otherwise wrap to 0. After 3-5,
    // a range 6-6 passes (6 <= 6) and gives 3-6, while 7-7 starts a new range.
    if (!joined.empty() && range.first <= std::uint64_t{joined.back().last} + 1) {
      // A range may lie inside the one before: 2-9 followed by 4-5 must stay 2-9.
      joined.back().last = std::max(joined.back().last, range.last);
    } else {
      joined.push_back(range);
    }
  }
  return joined;
}

// Checks that `read` (the entries from `first` on) holds every game from `first` to the newest
// given; gives the ids it lacks or could not read when `options` allows going on without them,
// and throws an Error, the sentence `refusal` and one naming them, otherwise. Ranges, not ids:
// a damaged hint may name a newest game far beyond the entries.
std::vector<IdRange> Check_Range(Env& env, const HistoryRead& read, std::uint32_t first,
                                 const std::string& refusal, std::string_view command,
                                 const ReplayOptions& options) {
  std::vector<IdRange> missing;
  const std::uint64_t newest = Newest_Given_Game_Id(env);
  // The id that should come next; the walk relies on ascending ids. With `first` 5, ids 5, 6, 9
  // and newest 11, it notes 7-8 on meeting 9, and the tail below adds 10-11. It has 64 bits so
  // that it can step past the largest id.
  std::uint64_t expected = first;
  for (const std::uint32_t id : read.ids) {
    if (id > expected) missing.push_back({static_cast<std::uint32_t>(expected), id - 1});
    expected = std::uint64_t{id} + 1;
  }
  // `first` is 0 when the id before it was the largest 32-bit value: nothing can follow, so there
  // is no tail to miss.
  if (first != 0 && expected <= newest)
    missing.push_back({static_cast<std::uint32_t>(expected), static_cast<std::uint32_t>(newest)});
  // Kept apart from `missing`, because the refusal names missing games as ranges but gives each
  // unreadable entry its own sentence.
  std::vector<IdRange> passed_over = missing;
  for (const UnreadableEntry& entry : read.unreadable)
    passed_over.push_back({entry.game_id, entry.game_id});
  passed_over = Joined(std::move(passed_over));
  if (passed_over.empty() || options.allow_missing) return passed_over;

  std::string text = refusal;
  if (!missing.empty()) text += " Missing from the history: " + Games_Text(missing) + ".";
  for (const UnreadableEntry& entry : read.unreadable) text += " " + entry.text + ".";
  throw Error(text + " Nothing was changed. Put them back into \"" + kHistoryDirName +
              "\", or go on without them ('tallyhawk " + std::string(command) +
              " --allow-missing'); a missing game may be of either type.");
}

// Merges `games` into `start` (nullopt: no file), with the aliases of `game_type`, and with a
// backup before `action`, replaces the stats file with the result, with the permission bits `mode`
// where given; with no file to start from and no game it removes the file. Gives the number of
// records written.
std::size_t Put_Back(StatsSession& session, std::string_view game_type,
                     const std::string& stats_path, std::optional<std::vector<PlayerRecord>> start,
                     const std::vector<HistoryGame>& games, std::string_view action,
                     std::optional<std::uint32_t> mode = std::nullopt,
                     const std::string& restored = {}) {
  const bool had_start = start.has_value();
  MergedRecords merged(std::move(start).value_or(std::vector<PlayerRecord>{}),
                       Read_Aliases(session.env(), game_type));
  for (const HistoryGame& game : games) merged.Merge_Game(game.players);
  // A start without records is not the same as no start: the first is still written as a file, the
  // second, with no game to merge, ends in no file.
  const bool no_file = !had_start && games.empty();
  // Counted before the callback below, which may leave `merged` empty.
  const std::size_t records = no_file ? 0 : merged.records().size();
  // `take_backup` is passed on, not called here; by the time the callback gets it, the merge is
  // already complete in memory.
  session.Change_With_Backup(
      stats_path, action, ChangeStep::kAtomic,
      [&](const std::function<void()>& take_backup) {
        if (no_file) {
          session.Remove(stats_path, take_backup);
        } else {
          session.Replace(stats_path, std::move(merged).records(),
                          {.mode = mode, .before_rename = take_backup});
        }
      },
      restored);
  return records;
}

}  // namespace

std::string Games_Text(const std::vector<IdRange>& ranges) {
  const bool one = ranges.size() == 1 && ranges[0].first == ranges[0].last;
  std::string text = one ? "game" : "games";
  for (const IdRange& range : ranges) {
    // The address tells the first range from the rest, so the loop must go by reference; a copy
    // would never compare equal.
    text += &range == &ranges.front() ? " " : ", ";
    text += std::to_string(range.first);
    if (range.last == range.first) continue;
    text += '-';
    text += std::to_string(range.last);
  }
  return text;
}

Rebuilt Rebuild_Stats_File(Env& env, std::string_view game_type, const ReplayOptions& options) {
  const std::string stats_path(Known_Game_Type(game_type).stats_file);
  // Opened before the history is read and held to the end, so that the games read, the ids checked
  // and the file replaced belong together.
  StatsSession session(env);
  const HistoryRead read = Read_History_Figures(env, game_type);
  // An empty history is checked from game 1: if the newest given game is 4, games 1-4 count as
  // missing and the rebuild refuses, instead of just removing the file.
  const std::uint32_t first_id = read.ids.empty() ? 1 : read.ids.front();
  Rebuilt rebuilt{.games = read.games.size(),
                  .first_id = read.ids.empty() ? 0 : first_id,
                  .passed_over = Check_Range(env, read, first_id,
                                             "Cannot rebuild \"" + stats_path +
                                                 "\": it needs every game from game " +
                                                 std::to_string(first_id) + " on.",
                                             "rebuild", options)};
  // The present file is no input, so figures from games whose entries are no longer kept do not
  // come back.
  rebuilt.records =
      Put_Back(session, game_type, stats_path, std::nullopt, read.games, kRebuildAction);
  return rebuilt;
}

Undone Undo_Backup(Env& env, std::string_view game_type, std::size_t number,
                   const ReplayOptions& options) {
  const std::string stats_path(Known_Game_Type(game_type).stats_file);
  StatsSession session(env);
  const std::vector<Backup> backups = List_Backups(env, stats_path);
  if (backups.empty()) {
    throw Error("There is no backup of \"" + stats_path + "\" to undo: no " +
                std::string(game_type) + " records were deleted, rebuilt or undone here");
  }
  // Must come before the indexing: backup 1 is backups[0], and number 0 would wrap to a huge
  // index.
  if (number < 1 || number > backups.size()) {
    throw Error("There is no backup " + std::to_string(number) + " of \"" + stats_path +
                "\": backups 1 to " + std::to_string(backups.size()) + " are kept");
  }
  const Backup& backup = backups[number - 1];
  if (!backup.damage.empty()) throw Error(backup.damage + "; nothing was changed.");
  // Games up to the backup's newest are already in its records, and merging them again would count
  // them twice. With a newest game of 40, reading and checking start at 41.
  const HistoryRead read = Read_History_Figures(env, game_type, {.after_id = backup.last_game_id});
  Undone undone{.backup = backup,
                .games = read.games.size(),
                .passed_over = Check_Range(env, read, backup.last_game_id + 1,
                                           "Cannot undo to backup " + std::to_string(number) +
                                               " of \"" + stats_path +
                                               "\": the games recorded after it must be merged "
                                               "again.",
                                           "undo", options)};
  // The backup's records are read before Put_Back is entered, so a failure to read them comes
  // before any change.
  undone.records = Put_Back(session, game_type, stats_path, Read_Backup_Records(env, backup),
                            read.games, kUndoAction, backup.mode, backup.path);
  return undone;
}

}  // namespace tallyhawk
