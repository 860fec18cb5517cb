/*
 * Holds the last ranking and hands out its records by rank, counted from 1.
 */
#include "utilities/window/player_table.h"

#include <algorithm>
#include <limits>

namespace tallyhawk::hawkdesk {

void PlayerTable::Load(std::vector<PlayerRecord> records) {
  records_ = std::move(records);
  // Caps the count so that the cast to 32 bits cannot overflow.
  constexpr std::size_t kMaxCount = std::numeric_limits<std::int32_t>::max();
  loaded_count_ = static_cast<std::int32_t>(std::min(records_.size(), kMaxCount));
}

const PlayerRecord* PlayerTable::At(std::int64_t position) const {
  if (position < 1 || position > loaded_count_) return nullptr;
  return &records_[static_cast<std::size_t>(position - 1)];
}

}  // namespace tallyhawk::hawkdesk
