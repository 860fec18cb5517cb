/*
 * Pins down how kills and games become a figure in hundredths, and how that figure becomes text.
 * The first test covers the text alone, the second follows a record through to the value and the
 * table cell.
 */
#include "utilities/kills_per_game.h"

#include <gtest/gtest.h>

#include <climits>

#include "base/int32.h"
#include "tests/support/temp_dir.h"

namespace tallyhawk {
namespace {

using testing::Make_Record;

// Below one the zero before the point is left out, but the sign and both decimals stay: -5 gives
// "-.05". INT_MIN is a case because its negation does not fit in 32 bits.
TEST(KillsPerGameTest, TextHasTwoTruncatedDecimals) {
  const struct {
    std::int32_t hundredths;
    const char* text;
  } cases[] = {
      {250, "2.50"},
      {1250, "12.50"},
      {100, "1.00"},
      {1234, "12.34"},
      {66, ".66"},
      {50, ".50"},
      {5, ".05"},
      {0, ".00"},
      {-150, "-1.50"},
      {-5, "-.05"},
      {INT_MAX, "21474836.47"},
      {INT_MIN, "-21474836.48"},
  };
  for (const auto& c : cases) EXPECT_EQ(KillsPerGameText(c.hundredths), c.text) << c.hundredths;
}

// Kills are multiplied by 100 before the division, and the rest is dropped: 2 kills in 3 games is
// 200 / 3 = 66. The cell cannot be made from the value alone: 1 kill in 200 games and 0 kills in 4
// both have value 0, yet show ".00" and "0".
TEST(KillsPerGameTest, ValueAndCell) {
  const struct {
    std::int32_t kills, games, value;
    const char* cell;
  } cases[] = {
      {3, 2, 150, "1.50"},
      {1, 20, 5, ".05"},
      {1, 200, 0, ".00"},
      {37, 3, 1233, "12.33"},
      {5, 2, 250, "2.50"},
      {2, 3, 66, ".66"},
      {7, 2, 350, "3.50"},
      {1, 3, 33, ".33"},
      {0, 4, 0, "0"},
      {-3, 1, -300, "0"},
      {5, 0, 0, "0"},                                       // games 0: no division
      {1, -2, -50, "-.50"},                                 // a damaged record: shown, not hidden
      {30000000, 1, Mul32(30000000, 100), "-12949672.96"},  // kills * 100 wraps at 32 bits
  };
  for (const auto& c : cases) {
    const PlayerRecord record = Make_Record("P", c.kills, 0, c.games, 0);
    EXPECT_EQ(Kills_Per_Game(record), c.value) << c.kills << "/" << c.games;
    EXPECT_EQ(Kills_Per_Game_Cell(record), c.cell) << c.kills << "/" << c.games;
  }
}

}  // namespace
}  // namespace tallyhawk
