/*
 * Parses results logs given as text and checks the players, the game type and the two signs of
 * trouble that come back. Bad input is reported in the result: failure holds the message of a
 * number that does not convert, cut_short tells that the text ended inside a block, and players
 * read before that stay in the list. Result_Log builds a log from one list of fields per player,
 * which some tests then damage.
 */
#include "recorder/results_log.h"

#include <gtest/gtest.h>

#include "tests/support/result_log.h"
#include "tests/support/temp_dir.h"

namespace tallyhawk {
namespace {

using testing::LogBlock;
using testing::Result_Log;

TEST(ResultsLogTest, ReadsTheFixtureLog) {
  const std::string content = testing::Read_File(TALLYHAWK_FIXTURES "/adversarial_4.log");
  const ResultsLog log = Parse_Results_Log(content, "12/16/2026");
  EXPECT_EQ(log.game_type, "Adversarial");
  EXPECT_FALSE(log.failure);
  EXPECT_FALSE(log.cut_short);
  ASSERT_EQ(log.players.size(), 4u);
  const PlayerRecord& first = log.players[0];
  EXPECT_EQ(first.name(), "Hawkeye");
  EXPECT_EQ(first.deaths(), 1);
  EXPECT_EQ(first.kills(), 7);
  EXPECT_EQ(first.hitsum(), 45);
  EXPECT_EQ(first.fired(), 120);
  EXPECT_EQ(first.taken(), 30);
  EXPECT_EQ(first.games(), 1);
  EXPECT_EQ(first.date(), "12/16/2026");
  EXPECT_EQ(first.hitper(), 0) << "derived values are left to the merge";
  EXPECT_EQ(log.players[3].name(), "Rook <3");
}

TEST(ResultsLogTest, StatusCodeGivesDeaths) {
  // The status is compared as text: "2" and "3" give a death, while "02" and "2 " give none. An
  // odd status is no failure either, as the player is still listed.
  const struct {
    const char* status;
    std::int32_t deaths;
  } cases[] = {{"0", 0}, {"1", 0}, {"2", 1}, {"3", 1}, {"4", 0}, {"", 0}, {"2 ", 0}, {"02", 0}};
  for (const auto& c : cases) {
    const ResultsLog log =
        Parse_Results_Log(Result_Log("Adversarial", {{c.status, "P", "1", "1", "1", "1"}}), "d");
    ASSERT_EQ(log.players.size(), 1u) << c.status;
    EXPECT_EQ(log.players[0].deaths(), c.deaths) << "status '" << c.status << "'";
  }
}

TEST(ResultsLogTest, GameTypeAndNameAreCut) {
  const ResultsLog log = Parse_Results_Log(
      Result_Log("Adversarial and a long tail", {{"1", std::string(70, 'n'), "1", "1", "1", "1"}}),
      "d");
  EXPECT_EQ(log.game_type, "Adversarial and a lo");
  EXPECT_EQ(log.players.at(0).name(), std::string(50, 'n'));
}

TEST(ResultsLogTest, NameLineOfFifteenOrSixteenCharactersGivesAnEmptyName) {
  std::string content = Result_Log("Adversarial", {{"1", "X", "1", "1", "1", "1"}});
  // Takes off one blank after the X. The text up to the X has 12 + 3 + 1 = 16 characters, and a
  // line that short loses even the X.
  content.replace(content.find("Player Name:   X "), 17, "Player Name:   X");
  EXPECT_EQ(Parse_Results_Log(content, "d").players.at(0).name(), "");
}

TEST(ResultsLogTest, NumbersWithLeadingBlanksConvertTrailingBlanksFail) {
  ResultsLog log =
      Parse_Results_Log(Result_Log("Adversarial", {{"1", "P", "  7", "1", "1", "1"}}), "d");
  EXPECT_EQ(log.players.at(0).kills(), 7);
  log = Parse_Results_Log(Result_Log("Adversarial", {{"1", "P", "7 ", "1", "1", "1"}}), "d");
  // The failing block adds no player, and the message quotes the text with its blank.
  EXPECT_TRUE(log.players.empty());
  EXPECT_EQ(log.failure, "'7 ' is not a valid integer value");
}

TEST(ResultsLogTest, HeaderOnlyHasNoPlayers) {
  const ResultsLog log = Parse_Results_Log(Result_Log("Cooperative", {}), "d");
  EXPECT_EQ(log.game_type, "Cooperative");
  EXPECT_TRUE(log.players.empty());
  EXPECT_FALSE(log.failure);
  EXPECT_FALSE(log.cut_short);
}

TEST(ResultsLogTest, FailingBlockKeepsTheBlocksBeforeIt) {
  const ResultsLog log =
      Parse_Results_Log(testing::Read_File(TALLYHAWK_FIXTURES "/bad_kills.log"), "d");
  ASSERT_EQ(log.players.size(), 1u);
  EXPECT_EQ(log.players[0].name(), "Nomad");
  EXPECT_EQ(log.failure, "'abc' is not a valid integer value");
}

TEST(ResultsLogTest, ExtraEmptyLineStartsABlockThatFailsAtItsKills) {
  const ResultsLog log = Parse_Results_Log(
      Result_Log("Adversarial", {{"1", "A", "1", "1", "1", "1"}, {"1", "B", "2", "2", "2", "2"}}) +
          "\r\n",
      "d");
  EXPECT_EQ(log.players.size(), 2u);
  // The third block has no kills line, so an empty text is converted and fails. The text has also
  // ended early, so both signs are set.
  EXPECT_EQ(log.failure, "'' is not a valid integer value");
  EXPECT_TRUE(log.cut_short);
}

TEST(ResultsLogTest, BlockEndingAfterLineNineIsStillRead) {
  std::string content = Result_Log("Adversarial", {{"1", "A", "1", "1", "1", "1"}});
  content.resize(content.rfind("Weapon"));  // lines 10 to 12 missing
  const ResultsLog log = Parse_Results_Log(content, "d");
  // The numbers come before the cut, so the player is kept and cut_short alone tells of the loss.
  EXPECT_EQ(log.players.size(), 1u);
  EXPECT_FALSE(log.failure);
  EXPECT_TRUE(log.cut_short);
}

TEST(ResultsLogTest, RandomBytesNeverCrash) {
  std::uint32_t seed = 12345;
  for (int round = 0; round < 200; ++round) {
    // The % is worked out before the +, so round 81 gives 1 + 2997 = 2998 characters and round 82
    // wraps to 1 + 34 = 35.
    std::string content(1 + round * 37 % 3000, '\0');
    for (char& c : content) {
      seed = seed * 1664525u + 1013904223u;
      // The high byte is taken because the low bits of such a generator repeat after few steps.
      c = static_cast<char>(seed >> 24);
    }
    const ResultsLog log = Parse_Results_Log(content, "d");
    EXPECT_LE(log.game_type.size(), kGameTypeCapacity);
  }
}

TEST(ResultsLogTest, MegabyteNameLine) {
  const ResultsLog log = Parse_Results_Log(
      Result_Log("Adversarial", {{"1", std::string(1 << 20, 'N'), "1", "1", "1", "1"}}), "d");
  EXPECT_EQ(log.players.at(0).name(), std::string(50, 'N'));
}

}  // namespace
}  // namespace tallyhawk
