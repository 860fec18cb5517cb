// Kills per game, the figure of the "Kills/Game" ranking and of the kills-per-game cells of the
// rankings window and the report: kills * 100 / games in hundredths, shown with two decimals.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "stats/player_record.h"

namespace tallyhawk {

// The longest text of a kills-per-game figure: "-21474836.48".
inline constexpr std::size_t kKillsPerGameCapacity = 16;

// Text of `hundredths` with two decimals, truncated: "12.34" for 1234, ".50" for 50 (nothing
// before the point when the whole part is 0), ".00" for 0. A negative value (only a damaged
// record gives one) has a leading minus: "-1.50", "-.05".
std::string KillsPerGameText(std::int32_t hundredths);
// The same text written at `out`, which has room for kKillsPerGameCapacity characters; returns
// its end.
char* Append_Kills_Per_Game_Text(char* out, std::int32_t hundredths);

// kills * 100 / games in wrapping 32-bit arithmetic, the quotient truncated toward zero; 0 when
// games is 0.
std::int32_t Kills_Per_Game(const PlayerRecord& record);

// The kills-per-game cell of a report row: "0" when kills is 0 or less or games is 0, otherwise
// KillsPerGameText(Kills_Per_Game(record)).
std::string Kills_Per_Game_Cell(const PlayerRecord& record);
// The same cell written at `out`, which has room for kKillsPerGameCapacity characters; returns
// its end.
char* Append_Kills_Per_Game_Cell(char* out, const PlayerRecord& record);

}  // namespace tallyhawk
