// What the site shows, read in one go under the StatsLock: per game type the records of the
// stats file and every game of the history, each player's games found by name, and the stable
// page name of each player.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "env/env.h"
#include "site/page_set.h"
#include "stats/aliases.h"
#include "stats/game_type.h"
#include "stats/history.h"
#include "stats/history_entries.h"
#include "stats/period.h"
#include "stats/player_record.h"

namespace tallyhawk::site {

// One block of a game: the game's index in SiteType::games and the block's index in it.
struct GameBlock {
  std::uint32_t game = 0;
  std::uint32_t block = 0;
};

struct SitePlayer {
  std::string page;                // page name without ".html", from Player_Page_Name
  PlayerRecord record;             // the first record of the name, values derived
  std::uint32_t record_index = 0;  // of that record in SiteType::records
  std::vector<GameBlock> blocks;   // the player's blocks in the history, oldest first, once found
                                   // (Find_Blocks)
  // The months the player played in, into SiteType::months, oldest first, once found with the
  // blocks.
  std::vector<std::uint32_t> months;
};

// One month of the games, whose records make its standings (site/site_months.h).
struct SiteMonth {
  std::string text;                  // "YYYY-MM", local time
  std::vector<std::uint32_t> games;  // into SiteType::games, oldest first
};

struct SiteType {
  const GameTypeInfo* type = nullptr;
  std::vector<PlayerRecord> records;         // the stats file as it is, blank records too
  std::vector<SitePlayer> players;           // one per name, in the order of first appearance
  std::vector<std::uint32_t> name_order;     // indexes of `players`, in list order of names
  std::vector<HistoryGame> games;            // oldest first, logs left out
  std::vector<std::string> game_times;       // of each game: when recorded, Local_Time_Text
  std::vector<SiteMonth> months;             // the months of `games`, oldest first
  std::vector<std::uint32_t> month_of_game;  // into `months`, of each game
  std::unordered_map<std::string_view, std::uint32_t> player_of_name;  // into `players`
  Aliases aliases;  // a game's blocks of an alias are its player's

  // The player named `name`, or the player `name` is an alias of; nullptr when the stats file
  // has no record of that player.
  const SitePlayer* Find_Player(std::string_view name) const;
};

struct SiteModel {
  std::vector<SiteType> types;              // in the order of kGameTypes
  std::vector<UnreadableEntry> unreadable;  // history entries that could not be read
};

// The page name of the player `name` of `game_type`: 16 hexadecimal digits of a 64-bit hash of
// the type and the name's bytes, never the name's text, so that it is a safe file name and
// stays the same from one build to the next.
std::string Player_Hash_Name(std::string_view game_type, std::string_view name);

// Reads the stats file and the history of each of `types` (texts of kGameTypes); for a period
// other than the whole history, its games and their records in place of the stats file's
// (stats/period.h). Names whose hashes collide are told apart by a suffix "-2", "-3", ... in
// byte order of the names.
SiteModel Read_Site_Model(Env& env, const std::vector<const GameTypeInfo*>& types,
                          const Period& period = {});

// Finds the blocks of the players of `players` (indexes into SiteType::players) in the games,
// and the months they played in.
void Find_Blocks(SiteType& site_type, const PageSet& players);

}  // namespace tallyhawk::site
