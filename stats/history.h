// The history: every game the recorder merged, kept in the directory "Tallyhawk.history" of the
// working directory, one file per game named by its game id ("00000001.game"). Game ids count
// the games of both types in recording order from 1. A game enters the history as the last
// step of its merge journal: once the records are written and the log removed, the journal,
// which holds the game whole (its log's bytes, the figures merged, the date text, the time and
// the type), is renamed to the game's entry (stats/merge_journal.h). So a game is in the
// history exactly when its figures are in the stats file.
//
// "Tallyhawk.history/last" holds the newest game id as decimal text, a hint kept for the next
// pass; the entries themselves are the truth. Old entries may be removed, oldest first.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "stats/env.h"
#include "stats/player_record.h"

namespace tallyhawk {

inline constexpr const char* kHistoryDirName = "Tallyhawk.history";

// One recorded game.
struct HistoryGame {
  std::uint32_t game_id = 0;
  std::int64_t recorded = 0;  // when it was recorded, seconds since the epoch
  std::string game_type;
  std::string date_text;              // the date the merge wrote into the records
  std::vector<PlayerRecord> players;  // each block's figures as merged, in log order
  std::vector<std::string> statuses;  // each block's status text, as the log gave it
  std::string log;                    // the result log's bytes
  friend bool operator==(const HistoryGame&, const HistoryGame&) = default;
};

// "Tallyhawk.history/<id, 8 digits or more>.game".
std::string History_Path(Env& env, std::uint32_t game_id);
// The file of the hint "last".
std::string Last_Id_Path(Env& env);

// The id the next recorded game gets: one above the newest entry. The caller holds the
// StatsLock. Throws IoError when the history cannot be read.
std::uint32_t Next_Game_Id(Env& env);

// Records `game_id` as the newest, for Next_Game_Id; a failure is left for the next call to
// correct, since the entries themselves are the truth.
void Note_Last_Game_Id(Env& env, std::uint32_t game_id);

// An entry of the history that cannot be read; its game's type is unknown.
struct UnreadableEntry {
  std::uint32_t game_id = 0;
  // Why: "The history entry \"<path>\" is damaged", "... was made by a newer Tallyhawk", or
  // the read's own error.
  std::string text;
};

struct HistoryRead {
  std::vector<HistoryGame> games;           // of the type asked for, oldest first
  std::vector<UnreadableEntry> unreadable;  // oldest first
  std::vector<std::uint32_t> ids;  // of every entry, of both types, readable or not, ascending
};

// The entries with an id above `after_id`: the games of `game_type`, and those that cannot be
// read, which are reported and passed over. The caller holds the StatsLock. Throws IoError when
// the history cannot be listed.
HistoryRead Read_History(Env& env, std::string_view game_type, std::uint32_t after_id = 0);

// The newest game id given as far as the history tells: its newest entry, or the hint "last"
// where that is higher (a newest entry moved away or lost); 0 for none.
std::uint32_t Newest_Noted_Game_Id(Env& env);

}  // namespace tallyhawk
