/*
 * Pins down the byte layout of a player record and the arithmetic behind its derived values. The
 * first tests set fields and look at the raw bytes, or change the bytes and read the fields back.
 * The later ones run Derive_Values on a table of cases, with truncation and 32-bit wrapping, and
 * check that a record it cannot compute is left as it was.
 */
#include "stats/player_record.h"

#include <gtest/gtest.h>

#include <climits>

#include "base/int32.h"
#include "tests/support/temp_dir.h"

namespace tallyhawk {
namespace {

using testing::Make_Record;

TEST(PlayerRecordTest, FieldsLieAtTheirOffsetsLittleEndian) {
  PlayerRecord record;
  record.set_name("Ab");
  record.set_date("1/2/2026");
  // Four different bytes make the byte order visible: the lowest, 4, must come first.
  record.set_kills(0x01020304);
  record.set_deaths(-1);
  record.set_games(3);
  record.set_hitper(4);
  record.set_hitsum(5);
  record.set_fired(6);
  record.set_taken(7);
  record.set_skill(INT32_MIN);
  const auto& b = record.bytes();
  EXPECT_EQ(b[0], 2);
  EXPECT_EQ(b[1], 'A');
  EXPECT_EQ(b[2], 'b');
  // The name takes byte 0 for its length and 1 to 50 for its text, so the date's length byte is at
  // 51. "1/2/2026" has 8 characters.
  EXPECT_EQ(b[51], 8);
  EXPECT_EQ(b[52], '1');
  EXPECT_EQ((std::array<int, 4>{b[64], b[65], b[66], b[67]}), (std::array<int, 4>{4, 3, 2, 1}));
  EXPECT_EQ((std::array<int, 4>{b[68], b[69], b[70], b[71]}),
            (std::array<int, 4>{255, 255, 255, 255}));
  EXPECT_EQ(b[72], 3);
  EXPECT_EQ(b[76], 4);
  EXPECT_EQ(b[80], 5);
  EXPECT_EQ(b[84], 6);
  EXPECT_EQ(b[88], 7);
  EXPECT_EQ((std::array<int, 4>{b[92], b[93], b[94], b[95]}), (std::array<int, 4>{0, 0, 0, 128}));
  EXPECT_EQ(record.deaths(), -1);
  EXPECT_EQ(record.skill(), INT32_MIN);
}

TEST(PlayerRecordTest, TextsAreCutToCapacityAndKeepTheirTail) {
  PlayerRecord record;
  record.set_name(std::string(60, 'x'));
  EXPECT_EQ(record.name(), std::string(50, 'x'));
  EXPECT_EQ(record.bytes()[0], 50);
  EXPECT_EQ(record.bytes()[51], 0) << "the name must not spill into the date";

  record.set_name("Hawk");  // shorter text: the old tail stays, as on disk
  EXPECT_EQ(record.name(), "Hawk");
  // "Hawk" fills bytes 1 to 4, so byte 5 is the first one left over from the longer name.
  EXPECT_EQ(record.bytes()[5], 'x');

  record.set_date("2026-12-16 10:00");
  EXPECT_EQ(record.date(), "2026-12-16");
  EXPECT_EQ(record.bytes()[62], 0) << "the date must not spill into the filler";
}

TEST(PlayerRecordTest, LengthByteAboveCapacityReadsAsCapacity) {
  PlayerRecord record;
  record.bytes().fill('n');
  // A length byte read from a file can be larger than the field. Reading must stop at 50
  // characters, or the name would run on into the date.
  record.bytes()[0] = 255;
  EXPECT_EQ(record.name(), std::string(50, 'n'));
  record.bytes()[51] = 200;
  EXPECT_EQ(record.date(), std::string(10, 'n'));
}

// The inputs of one case, then the two values expected from them.
struct DeriveCase {
  const char* what;
  std::int32_t kills, deaths, games, hitsum;
  std::int32_t hitper, skill;
};

class DeriveValuesTest : public ::testing::TestWithParam<DeriveCase> {};

TEST_P(DeriveValuesTest, ComputesHitperAndSkill) {
  const DeriveCase& c = GetParam();
  PlayerRecord record;
  record.set_kills(c.kills);
  record.set_deaths(c.deaths);
  record.set_games(c.games);
  record.set_hitsum(c.hitsum);
  Derive_Values(record);
  EXPECT_EQ(record.hitper(), c.hitper) << c.what;
  EXPECT_EQ(record.skill(), c.skill) << c.what;
}

// hitper is hitsum / games, and skill is kills * 100 / (deaths + 1) + hitper. In the first case
// 150 / 4 = 37 and 1200 / 6 = 200, which makes 237. In the wrapping case 2147483700 becomes
// -2147483596.
INSTANTIATE_TEST_SUITE_P(
    Table, DeriveValuesTest,
    ::testing::Values(DeriveCase{"worked merge", 12, 5, 4, 150, 37, 237},
                      DeriveCase{"no deaths", 3, 0, 1, 25, 25, 325},
                      DeriveCase{"quotients truncate toward zero", -7, 1, 2, -5, -2, -352},
                      DeriveCase{"kills*100 wraps at 32 bits", 21474837, 0, 1, 0, 0, -2147483596},
                      DeriveCase{"INT_MIN / -1 is INT_MIN", 0, 0, -1, INT32_MIN, INT32_MIN,
                                 INT32_MIN},
                      DeriveCase{"the sum wraps", INT32_MAX / 100, 0, 1, INT32_MAX, INT32_MAX,
                                 Add32(Mul32(INT32_MAX / 100, 100), INT32_MAX)}),
    [](const ::testing::TestParamInfo<DeriveCase>& info) { return std::to_string(info.index); });

TEST(DeriveValuesTest, GamesZeroLeavesTheRecordUnchanged) {
  PlayerRecord record = Make_Record("x", 5, 1, 1, 50);
  // With no games there is nothing to divide hitsum by, so the record is skipped without an error.
  record.set_games(0);
  const PlayerRecord before = record;
  Derive_Values(record);
  EXPECT_EQ(record, before);
}

TEST(DeriveValuesTest, DeathsMinusOneIsADivisionByZeroNotACrash) {
  PlayerRecord record = Make_Record("x", 5, 0, 1, 50);
  // The divisor deaths + 1 becomes 0. The exception must leave the record untouched, with no half
  // of the result stored.
  record.set_deaths(-1);
  const PlayerRecord before = record;
  EXPECT_THROW(Derive_Values(record), DivisionByZero);
  EXPECT_EQ(record, before);
}

}  // namespace
}  // namespace tallyhawk
