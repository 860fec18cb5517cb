#include "stats/player_record.h"

#include <algorithm>

#include "stats/int32.h"

namespace tallyhawk {

std::string_view PlayerRecord::TextView(std::size_t offset, std::size_t capacity) const {
  const std::size_t length = std::min<std::size_t>(bytes_[offset], capacity);
  return std::string_view(reinterpret_cast<const char*>(&bytes_[offset + 1]), length);
}

void PlayerRecord::SetText(std::size_t offset, std::size_t capacity, std::string_view text) {
  const std::size_t length = std::min(text.size(), capacity);
  bytes_[offset] = static_cast<std::uint8_t>(length);
  std::copy_n(text.begin(), length, &bytes_[offset + 1]);
}

std::int32_t PlayerRecord::Int(std::size_t offset) const {
  const std::uint32_t value = std::uint32_t{bytes_[offset]} | std::uint32_t{bytes_[offset + 1]} << 8 |
                              std::uint32_t{bytes_[offset + 2]} << 16 |
                              std::uint32_t{bytes_[offset + 3]} << 24;
  return static_cast<std::int32_t>(value);
}

void PlayerRecord::SetInt(std::size_t offset, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (std::size_t i = 0; i < 4; ++i) bytes_[offset + i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

void Derive_Values(PlayerRecord& record) {
  if (record.games() == 0) return;
  const std::int32_t hitper = Div32(record.hitsum(), record.games());
  const std::int32_t kill_part = Div32(Mul32(record.kills(), 100), Add32(record.deaths(), 1));
  record.set_hitper(hitper);
  record.set_skill(Add32(kill_part, hitper));
}

}  // namespace tallyhawk
