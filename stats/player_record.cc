/*
 * Writes a record's length-prefixed texts, builds the record of a single game and works out the
 * two figures that follow from the others.
 */
#include "stats/player_record.h"

#include <algorithm>

#include "base/int32.h"

namespace tallyhawk {

void PlayerRecord::Set_Text(std::size_t offset, std::size_t capacity, std::string_view text) {
  const std::size_t length = std::min(text.size(), capacity);
  // The length byte holds the cut length: a 60-character name is stored as 50.
  bytes_[offset] = static_cast<std::uint8_t>(length);
  std::copy_n(text.begin(), length, &bytes_[offset + 1]);
}

void Derive_Values(PlayerRecord& record) {
  if (record.games() == 0) return;
  // Both quotients are worked out before either is stored, so a throw leaves the record as it was.
  // With hitsum 240, games 4, kills 30 and deaths 9, hitper is 60, kill_part 3000 / 10 = 300 and
  // skill 360.
  const std::int32_t hitper = Div32(record.hitsum(), record.games());
  const std::int32_t kill_part = Div32(Mul32(record.kills(), 100), Add32(record.deaths(), 1));
  record.set_hitper(hitper);
  record.set_skill(Add32(kill_part, hitper));
}

PlayerRecord Game_Record(std::string_view name, std::string_view date_text,
                         const GameFigures& figures) {
  PlayerRecord record;
  record.set_name(name);
  record.set_date(date_text);
  record.set_kills(figures.kills);
  record.set_deaths(figures.deaths);
  record.set_hitsum(figures.hitsum);
  record.set_fired(figures.fired);
  record.set_taken(figures.taken);
  record.set_games(1);
  return record;
}

}  // namespace tallyhawk
