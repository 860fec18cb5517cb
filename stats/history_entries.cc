/*
 * Reads history entries back into games, one by id or all of one game type above a given id. An
 * entry that cannot be read is returned with its reason instead of throwing, so one damaged file
 * does not stop the reading of the others. A missing file gives neither a game nor a reason, and
 * Read_History skips it.
 */
#include "stats/history_entries.h"

#include "base/error.h"
#include "stats/merge_journal.h"

namespace tallyhawk {

EntryRead Read_History_Entry(Env& env, std::uint32_t game_id) {
  return Read_History_Entry(env, kHistoryDirName, game_id);
}

EntryRead Read_History_Entry(Env& env, const std::string& folder, std::uint32_t game_id) {
  const std::string path = History_Path(env, folder, game_id);
  const std::string damaged = "The history entry \"" + path + "\" is damaged";
  EntryRead read;
  try {
    std::string bytes;
    if (!Read_Whole_File(env, path, bytes)) return read;  // removed since it was listed
    read.size = bytes.size();
    read.game = Decode_Journal(bytes).game;
    // The id inside must match the one in the file name, so an entry copied to another name counts
    // as damaged.
    if (!read.game || read.game->game_id != game_id) throw Error(damaged);
  } catch (const NewerFormatError&) {
    read.unreadable = {game_id, "The history entry \"" + path + "\" was made by a newer Tallyhawk"};
  } catch (const IoError& error) {
    read.unreadable = {game_id, error.what()};
  } catch (const Error&) {
    read.unreadable = {game_id, damaged};
  }
  // A game whose id did not match is already stored here; dropping it keeps a result from holding
  // both a game and a reason.
  if (read.unreadable) read.game.reset();
  return read;
}

HistoryRead Read_History(Env& env, std::string_view game_type, std::uint32_t after_id) {
  HistoryRead read;
  for (const std::uint32_t id : History_Entry_Ids(env)) {
    if (id <= after_id) continue;
    EntryRead entry = Read_History_Entry(env, id);
    if (!entry.game && !entry.unreadable) continue;
    // `ids` also takes unreadable entries and games of the other type, while `games` holds only
    // those of `game_type`.
    read.ids.push_back(id);
    if (entry.unreadable) read.unreadable.push_back(std::move(*entry.unreadable));
    if (entry.game && entry.game->game_type == game_type)
      read.games.push_back(std::move(*entry.game));
  }
  return read;
}

}  // namespace tallyhawk
