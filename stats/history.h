// The history: every game the recorder merged, kept in the directory "Tallyhawk.history" of the
// working directory, one file per game named by its game id ("00000001.game"). Game ids count
// the games of both types in recording order from 1, and an id is never given twice in one
// working directory. A game enters the history as the last step of its merge journal: once the
// records are written and the log removed (or kept aside), the journal, which holds the game
// whole (its log's bytes, the figures merged, the date text, the time and the type), becomes
// the game's entry (stats/merge_journal.h); the entries are read through
// stats/history_entries.h. So a game is in the history exactly when its
// figures are in the stats file. A log that failed part-way is a game too: its entry holds the
// players before the failing block, the ones merged, and says why the log failed.
//
// "Tallyhawk.history/last" holds the newest game id as decimal text, replaced whole after each
// entry. Old entries may be removed, oldest first: the newest id given is then known from
// "last", and from the newest backup (stats/backups.h), which notes the newest id when it is
// taken.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "env/env.h"
#include "stats/player_record.h"
#include "stats/recorder_id.h"

namespace tallyhawk {

class Decoder;

inline constexpr const char* kHistoryDirName = "Tallyhawk.history";

// Where a game was first recorded: the id of that history folder's recorder and the game's id
// there. The pair names the game for ever, in every folder it is imported into.
struct GameOrigin {
  RecorderId recorder;
  std::uint32_t game_id = 0;
  friend auto operator<=>(const GameOrigin&, const GameOrigin&) = default;
};

// One recorded game.
struct HistoryGame {
  std::uint32_t game_id = 0;
  std::int64_t recorded = 0;  // when it was recorded, seconds since the epoch
  std::string game_type;
  std::string date_text;              // the date the merge wrote into the records
  std::vector<PlayerRecord> players;  // each block's figures as merged, in log order
  std::vector<std::string> statuses;  // each block's status text, as the log gave it
  std::string log;                    // the result log's bytes
  // Why reading the log stopped at a block, for a log that failed part-way: `players` are the
  // blocks before it. Empty for a game merged whole.
  std::string failure = {};
  // A game imported from another folder: where it was first recorded. None for a game recorded
  // by this folder's recorder, which is then (this folder's recorder id, game_id).
  std::optional<GameOrigin> origin = {};
  friend bool operator==(const HistoryGame&, const HistoryGame&) = default;
};

// "Tallyhawk.history/<id, 8 digits or more>.game".
std::string History_Path(Env& env, std::uint32_t game_id);
// The same in the history folder `folder`.
std::string History_Path(Env& env, const std::string& folder, std::uint32_t game_id);
// The file of the hint "last".
std::string Last_Id_Path(Env& env);

// The newest game id given so far, whether its entry is still there or not: the highest of
// "last", the newest entry and the newest game of the newest backup; 0 for none. The caller holds
// the StatsLock. Throws IoError when the history or the backups cannot be read.
std::uint32_t Newest_Given_Game_Id(Env& env);

// The id the next recorded game gets: one above every id given so far, whether its entry is
// still there or not: above "last", the newest entry and the newest game of the newest backup.
// The caller holds the StatsLock. Throws IoError when the history or the backups cannot be read.
std::uint32_t Next_Game_Id(Env& env);
// The id given after `game_id`. Throws Error when there is none.
std::uint32_t Game_Id_After(std::uint32_t game_id);

// Records `game_id` as the newest, for Next_Game_Id, after its entry is in place. A crash leaves
// "last" as it was or as it is now; a failure is left for the next call to correct from the
// entries.
void Note_Last_Game_Id(Env& env, std::uint32_t game_id);

// A game as its history entry holds it, after the entry's framing (stats/merge_journal.h):
// written by Put_Game, read back by Take_Game for an entry of format `version` ('1' to '4';
// before '3' no failure, before '4' no origin). Put_Game writes the origin only for format
// '4', which Game_Format gives for a game that has one. Take_Game throws the Decoder's Error
// when the bytes end early.
char Game_Format(const HistoryGame& game);
void Put_Game(std::string& out, const HistoryGame& game, char version);
HistoryGame Take_Game(Decoder& in, char version);

// The ids of the entries, ascending.
std::vector<std::uint32_t> History_Entry_Ids(Env& env);
// The same in the history folder `folder`.
std::vector<std::uint32_t> History_Entry_Ids(Env& env, const std::string& folder);

// An entry as the history's listing gives it.
struct ListedHistoryEntry {
  std::uint32_t game_id = 0;
  std::uint64_t size = 0;
};
// The entries with their sizes, ascending ids, from one listing (Env::List_Entries).
std::vector<ListedHistoryEntry> List_History_Entries(Env& env);

}  // namespace tallyhawk
