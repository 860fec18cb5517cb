// The ranking as the program first did it, kept only as the baseline that the benchmarks
// compare Rank_Players with; no program uses it.
//
// A 1-based table of 100000 records, allocated once. Ranking loads the stats file into it
// record by record, derives every record, and then sweeps: for every key value from 100000
// down to 0 it passes over the whole table and appends each record whose key equals the value
// to "work.dat", one write per record. "work.dat" is then read back into the table, the stats
// file is written anew from it and "work.dat" is deleted. Blank records are passed over by
// every key but Kills/Game, which gives them key 0; keys outside 0..100000 are not ranked.
// Files are read and written one record at a time, as typed files are, and not flushed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "env/env.h"
#include "stats/player_record.h"
#include "utilities/ranking.h"

namespace tallyhawk::bench {

class SweepRanking {
 public:
  static constexpr std::int32_t kCapacity = 100000;
  static constexpr std::int32_t kHighestValue = 100000;

  SweepRanking() : table_(kCapacity + 1) {}

  // Ranks the stats file at `stats_path`; returns the number of ranked records.
  std::int32_t Rank_Players(Env& env, const std::string& stats_path, RankKey key);

  const PlayerRecord& at(std::int32_t position) const { return table_[position]; }

 private:
  template <typename KeyOf>
  void Sweep(File& work, bool pass_over_blank, KeyOf key_of);

  std::vector<PlayerRecord> table_;  // positions 1..kCapacity; position 0 unused
  std::int32_t record_count_ = 0;
  std::int32_t written_ = 0;  // records appended to "work.dat"
  std::int32_t sweep_value_ = 0;
  bool done_ = false;
};

}  // namespace tallyhawk::bench
