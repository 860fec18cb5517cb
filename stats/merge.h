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
#include <unordered_set>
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
  // Its lookup refers to its own records.
  MergedRecords(const MergedRecords&) = delete;
  MergedRecords& operator=(const MergedRecords&) = delete;

  // Makes room for `records` records in all, so that merging up to that many rehashes nothing.
  void Reserve(std::size_t records);

  // Merges one game's figures per player, in log order, each into the record of the player its
  // name is counted to. When `written` is given, it gets the numbers of the records written,
  // each once, in the order first written. Throws PlayerDivisionByZero for a record with deaths
  // -1, with the records of the players before it merged.
  void Merge_Game(const std::vector<PlayerRecord>& incoming,
                  std::vector<std::uint32_t>* written = nullptr);
  const std::vector<PlayerRecord>& records() const& { return records_; }
  std::vector<PlayerRecord> records() && { return std::move(records_); }

 private:
  // A record number is looked up by the record's name, or by a name as a view: no name is
  // copied into the lookup.
  struct ByName {
    using is_transparent = void;
    const std::vector<PlayerRecord>* records;
    std::string_view Name(std::uint32_t index) const { return (*records)[index].name_view(); }
    static std::string_view Name(std::string_view name) { return name; }
    template <typename Key>
    std::size_t operator()(const Key& key) const {
      return std::hash<std::string_view>{}(Name(key));
    }
    template <typename Left, typename Right>
    bool operator()(const Left& left, const Right& right) const {
      return Name(left) == Name(right);
    }
  };

  std::vector<PlayerRecord> records_;
  std::unordered_set<std::uint32_t, ByName, ByName> first_of_name_;  // numbers of records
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
