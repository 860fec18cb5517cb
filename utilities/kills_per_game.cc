#include "utilities/kills_per_game.h"

#include "stats/int32.h"

namespace tallyhawk {

std::string KillsPerGameText(std::int32_t hundredths) {
  const std::int64_t magnitude = hundredths < 0 ? -std::int64_t{hundredths} : hundredths;
  std::string text = hundredths < 0 ? "-" : "";
  if (magnitude / 100 != 0) text += std::to_string(magnitude / 100);
  const auto cents = static_cast<int>(magnitude % 100);
  text += '.';
  text += static_cast<char>('0' + cents / 10);
  text += static_cast<char>('0' + cents % 10);
  return text;
}

std::int32_t Kills_Per_Game(const PlayerRecord& record) {
  if (record.games() == 0) return 0;
  return Div32(Mul32(record.kills(), 100), record.games());
}

std::string Kills_Per_Game_Cell(const PlayerRecord& record) {
  if (record.kills() <= 0 || record.games() == 0) return "0";
  return KillsPerGameText(Kills_Per_Game(record));
}

}  // namespace tallyhawk
