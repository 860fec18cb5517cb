/*
 * Turns a record's kills and games into hundredths and writes them as decimal text. The Append
 * functions write into the caller's buffer and return the new end, adding no terminating zero; the
 * string versions run them on a local buffer.
 */
#include "utilities/kills_per_game.h"

#include <charconv>

#include "base/int32.h"

namespace tallyhawk {

char* Append_Kills_Per_Game_Text(char* out, std::int32_t hundredths) {
  // Widened before negating, since -2147483648 has no positive 32-bit counterpart.
  const std::int64_t magnitude = hundredths < 0 ? -std::int64_t{hundredths} : hundredths;
  if (hundredths < 0) *out++ = '-';
  if (magnitude / 100 != 0) out = std::to_chars(out, out + 12, magnitude / 100).ptr;
  // 1205 gives whole part 12 and cents 5, whose digits 0 and 5 make "12.05".
  const auto cents = static_cast<int>(magnitude % 100);
  *out++ = '.';
  *out++ = static_cast<char>('0' + cents / 10);
  *out++ = static_cast<char>('0' + cents % 10);
  return out;
}

std::string KillsPerGameText(std::int32_t hundredths) {
  char text[kKillsPerGameCapacity];
  return std::string(text, Append_Kills_Per_Game_Text(text, hundredths));
}

std::int32_t Kills_Per_Game(const PlayerRecord& record) {
  if (record.games() == 0) return 0;
  return Div32(Mul32(record.kills(), 100), record.games());
}

char* Append_Kills_Per_Game_Cell(char* out, const PlayerRecord& record) {
  if (record.kills() <= 0 || record.games() == 0) {
    *out++ = '0';
    return out;
  }
  return Append_Kills_Per_Game_Text(out, Kills_Per_Game(record));
}

std::string Kills_Per_Game_Cell(const PlayerRecord& record) {
  char text[kKillsPerGameCapacity];
  return std::string(text, Append_Kills_Per_Game_Cell(text, record));
}

}  // namespace tallyhawk
