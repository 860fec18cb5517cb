// The merge: folds one game's figures for its players into the stats file of the game's type.
// Each player's figures go to the record of their name, or of the player it is an alias of
// (stats/aliases.h), found by exact name (first match): the game's figures are added to it, or
// the player is appended; hitper and skill are derived anew and the filler zeroed. That rule
// and its lookup are MergedRecords::Merge_Game, which the recorder's merge into the file runs
// over the few records of the game's players.
//
// Planning and writing are separate so that the recorder can journal a whole game before it
// touches the stats file (see merge_journal.h): a game is merged whole or not at all.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "base/int32.h"
#include "env/env.h"
#include "stats/aliases.h"
#include "stats/player_record.h"

namespace tallyhawk {

struct RecordWrite {
  std::uint32_t index = 0;  // record number in the stats file
  PlayerRecord record;
  friend bool operator==(const RecordWrite&, const RecordWrite&) = default;
};

// Folds `incoming` (one game's figures per player, in log order) into the stats file at `path`
// exactly as MergedRecords::Merge_Game folds them into its records, reading the file once and
// writing nothing. Gives the final image of every record that changes or is appended, in record
// order. Throws IoError on a read failure or a damaged file, and "Division by zero" naming the
// file and the player when the summed deaths are -1.
std::vector<RecordWrite> Plan_Merge(Env& env, const std::string& path,
                                    const std::vector<PlayerRecord>& incoming,
                                    const Aliases& aliases);

// A merge that met a record whose summed deaths are -1.
class PlayerDivisionByZero : public DivisionByZero {
 public:
  explicit PlayerDivisionByZero(std::string player) : player_(std::move(player)) {}
  const std::string& player() const { return player_; }

 private:
  std::string player_;
};

// The Error of a merge into the stats file at `path` that met `error`, naming the file and the
// player.
Error In_Stats_File(const PlayerDivisionByZero& error, std::string_view path);

// Stats records held in memory, into which whole games are merged: the recorder's merge (over
// the records of a game's players), the rebuild and the undo (over a whole file) and the
// figures of a period all fold games through it.
class MergedRecords {
 public:
  MergedRecords(std::vector<PlayerRecord> records, Aliases aliases);

  // Makes room for `records` records in all, so that merging up to that many moves nothing;
  // mapped at once, in large pages, when `env` gives them.
  void Reserve(std::size_t records, Env* env = nullptr);

  // Merges one game's figures per player, in log order, each into the record of the player its
  // name is counted to. When `written` is given, it gets the numbers of the records written,
  // each once, in the order first written. Throws PlayerDivisionByZero for a record with deaths
  // -1, with the records of the players before it merged.
  void Merge_Game(const std::vector<PlayerRecord>& incoming,
                  std::vector<std::uint32_t>* written = nullptr);
  const std::vector<PlayerRecord>& records() const& { return records_; }
  std::vector<PlayerRecord> records() && { return std::move(records_); }

 private:
  static constexpr std::uint64_t kEmptySlot = ~std::uint64_t{0};

  // The slot of the record named `name`, whose hash is `hash`, or the empty slot where it
  // would go.
  std::size_t Slot_Of(std::string_view name, std::size_t hash) const;
  // The slot's entry for record number `index`, whose name's hash is `hash`.
  static std::uint64_t Slot_Entry(std::size_t hash, std::uint32_t index) {
    return std::uint64_t{hash} >> 32 << 32 | index;
  }
  // Lays the slots out anew for `records` records.
  void Rehash(std::size_t records);

  std::vector<PlayerRecord> records_;
  // The lookup of a record number by name, open addressing: each slot holds the high half of
  // the name's hash above the record number, or kEmptySlot. A power of two in size, at most
  // half full; the first record of a name is the one found.
  std::vector<std::uint64_t> slots_;
  Aliases aliases_;
};

// The last image `writes` give of each record, in record order.
std::vector<RecordWrite> Last_Images(std::vector<RecordWrite> writes);

// Writes planned records in place (creating the file when it does not exist), the last image
// given of a record, and flushes.
void Write_Records(Env& env, const std::string& path, const std::vector<RecordWrite>& writes);

// Merges one player's figures of one game into the stats file of `game_type`, without aliases.
// The caller holds the StatsLock. Throws Error (stats/game_type.h) when the type names no stats
// file, and as the two above.
void Merge_Player(Env& env, std::string_view game_type, PlayerRecord record);

}  // namespace tallyhawk
