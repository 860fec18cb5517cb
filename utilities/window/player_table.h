// The player table: the ranked records of the last ranking, rank p at position p. The main
// window fills it; the rankings window only reads it.
#pragma once

#include <cstdint>
#include <vector>

#include "stats/player_record.h"

namespace tallyhawk::hawkdesk {

class PlayerTable {
 public:
  void Load(std::vector<PlayerRecord> records);

  // Number of ranked records at the front of the table.
  std::int32_t LoadedCount() const { return loaded_count_; }
  // The record of rank `position`; nullptr outside 1..LoadedCount (a blank row).
  const PlayerRecord* At(std::int64_t position) const;

 private:
  std::vector<PlayerRecord> records_;
  std::int32_t loaded_count_ = 0;
};

}  // namespace tallyhawk::hawkdesk
