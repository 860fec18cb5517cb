/*
 * Records that one name stands for a player and folds the old name's record into the player's.
 * Add_Alias works out the merged table in memory first, then writes the alias file, then replaces
 * the stats file under a backup, so a failure while merging leaves both files alone.
 * Merged_Into_Player does the table work and asks the history, through Newest_Game_Of, whose date
 * should survive. Remove_Alias and List_Aliases touch only the alias data.
 */
#include "utilities/name_aliases.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "base/error.h"
#include "stats/alias_file.h"
#include "stats/game_type.h"
#include "stats/history_entries.h"
#include "stats/history_index.h"
#include "stats/merge.h"
#include "stats/stats_session.h"

namespace tallyhawk {
namespace {

std::optional<std::size_t> First_Named(const std::vector<PlayerRecord>& records,
                                       std::string_view name) {
  const auto it = std::find_if(records.begin(), records.end(), [&](const PlayerRecord& record) {
    return record.name_view() == name;
  });
  if (it == records.end()) return std::nullopt;
  return static_cast<std::size_t>(it - records.begin());
}

// The id of the newest game of the history in which `name` played; 0 when none. Throws Error
// naming an entry that cannot be read, which may be a newer game of the name.
std::uint32_t Newest_Game_Of(Env& env, std::string_view game_type, std::string_view name) {
  const HistoryRead read = Read_History_Figures(env, game_type, {.player = name});
  if (!read.unreadable.empty()) {
    throw Error(read.unreadable.front().text +
                "; it may hold the game either name played last. Nothing was changed.");
  }
  // Takes the last entry as the newest, which relies on the games being listed oldest first.
  return read.games.empty() ? 0 : read.games.back().game_id;
}

// `records` with the record at `old_index` merged into the first record of the player its
// name is an alias of in `aliases`, or renamed in its place when that player has none.
std::vector<PlayerRecord> Merged_Into_Player(Env& env, std::string_view game_type,
                                             const std::string& stats_path,
                                             std::vector<PlayerRecord> records,
                                             std::size_t old_index, const Aliases& aliases) {
  // A copy, because the erase below shifts later records into this place.
  const PlayerRecord old_record = records[old_index];
  const std::string_view player = aliases.Player_Of(old_record.name_view());
  records.erase(records.begin() + static_cast<std::ptrdiff_t>(old_index));
  // Searched after the erase, so the index fits the shortened table: with the alias at 2 and the
  // player at 5, it is 4.
  const std::optional<std::size_t> player_index = First_Named(records, player);
  // The date of the name that played last; the player's when the history tells neither.
  std::optional<std::string> date;
  // Equal ids, including 0 and 0 when neither name is in the history, favour the player's date.
  // When the alias played later, the date stays unset and the one left by the merge stands.
  // Without a player record the history is not read.
  if (player_index && Newest_Game_Of(env, game_type, player) >=
                          Newest_Game_Of(env, game_type, old_record.name_view())) {
    date = records[*player_index].date();
  }
  MergedRecords merged(std::move(records), aliases);
  try {
    merged.Merge_Game({old_record});
  } catch (const PlayerDivisionByZero& error) {
    throw Error(std::string(error.what()) + " in \"" + stats_path + "\" for the player \"" +
                Quotable(error.player()) + "\"; nothing was changed.");
  }
  std::vector<PlayerRecord> result = std::move(merged).records();
  if (player_index) {
    if (date) result[*player_index].set_date(*date);
  } else {  // appended: back to the place of the alias's record
    // Erasing B from A, B, C leaves A, C; the merge appends the renamed record, and the rotation
    // moves it from the end back to old_index, giving A, B, C order again.
    std::rotate(result.begin() + static_cast<std::ptrdiff_t>(old_index), result.end() - 1,
                result.end());
  }
  return result;
}

}  // namespace

AliasAdded Add_Alias(Env& env, std::string_view game_type, std::string_view old_name,
                     std::string_view player) {
  const std::string stats_path(Known_Game_Type(game_type).stats_file);
  StatsSession session(env);
  AliasBook book = Read_Alias_File(env);
  // Creates an empty entry for a game type that has none, in memory only until the book is
  // written.
  Aliases& aliases = book[std::string(game_type)];
  AliasAdded added{.new_alias = aliases.Add(old_name, player), .merged = false};

  // Worked out before either file is written, so an unreadable history entry or a failed division
  // leaves the alias unrecorded too.
  std::optional<std::vector<PlayerRecord>> merged;
  if (const std::vector<PlayerRecord>* records = session.Records(stats_path)) {
    if (const std::optional<std::size_t> old_index = First_Named(*records, old_name)) {
      // Has to come before the alias is written; otherwise a stats file that may not be changed
      // would be discovered with the alias already on disk.
      Check_Stats_File_Changeable(env, stats_path);
      merged = Merged_Into_Player(env, game_type, stats_path, *records, *old_index, aliases);
    }
  }
  // Skipped for an alias that was already there. Such a repeated call still merges the first
  // remaining record of the old name.
  if (added.new_alias) Write_Alias_File(env, book);
  if (merged) {
    try {
      session.Change_With_Backup(
          stats_path, kAliasAction, ChangeStep::kAtomic, [&](const auto& take_backup) {
            session.Replace(stats_path, std::move(*merged),
                            {.mode = std::nullopt, .before_rename = take_backup});
          });
    } catch (const Error& error) {
      // By now the alias is on disk, so the message says how to finish: a second call finds the
      // alias present and goes on to the merge.
      throw Error(std::string(error.what()) +
                  " The alias is kept: give the same command again to merge the records.");
    }
    added.merged = true;
  }
  return added;
}

std::string Remove_Alias(Env& env, std::string_view game_type, std::string_view old_name) {
  // Called only for its check: an unknown game type throws before the session is opened.
  Known_Game_Type(game_type);
  StatsSession session(env);
  AliasBook book = Read_Alias_File(env);
  const auto it = book.find(game_type);
  // Copied into a string before Remove, since the entry holding the player's name is about to go.
  // Without a book entry old_name merely fills the place, as the test below then throws.
  const std::string player(it == book.end() ? old_name : it->second.Player_Of(old_name));
  if (it == book.end() || !it->second.Remove(old_name)) {
    throw Error("\"" + Quotable(old_name) + "\" is no " + std::string(game_type) +
                " alias; nothing was changed.");
  }
  Write_Alias_File(env, book);
  return player;
}

Aliases List_Aliases(Env& env, std::string_view game_type) {
  Known_Game_Type(game_type);
  StatsSession session(env);
  return Read_Aliases(env, game_type);
}

}  // namespace tallyhawk
