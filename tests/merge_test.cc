/*
 * Checks how one game's figures are merged into a file of fixed-size player records, held in an
 * in-memory environment. A typical test seeds stats.log with Records_Bytes, merges through Merge,
 * and parses the file again with Stats. Two tests reach the same result by other routes, a planned
 * batch written by Write_Records and a MergedRecords kept in memory, and compare file bytes with
 * the one-at-a-time or file-based merge. The failing cases also check that the stats file is left
 * as it was, or is not created.
 */
#include "stats/merge.h"

#include <gtest/gtest.h>

#include "base/error.h"
#include "base/int32.h"
#include "stats/stats_file.h"
#include "tests/support/memory_env.h"
#include "tests/support/temp_dir.h"

namespace tallyhawk {
namespace {

using testing::Make_Record;
using testing::Parse_Records;
using testing::Records_Bytes;

// One game's figures as the reader hands them over.
PlayerRecord Game(const std::string& name, std::int32_t kills, std::int32_t deaths,
                  std::int32_t hit, const std::string& date = "12/16/2026") {
  // Fired and taken are fixed at 10 and 2, so a merge adds known amounts to both: a stored 100
  // fired becomes 110.
  PlayerRecord record;
  record.set_name(name);
  record.set_date(date);
  record.set_kills(kills);
  record.set_deaths(deaths);
  record.set_games(1);
  record.set_hitsum(hit);
  record.set_fired(10);
  record.set_taken(2);
  return record;
}

// The fixture's environment starts without a stats file, so a test that needs stored records
// writes them first.
class MergeTest : public ::testing::Test {
 protected:
  std::vector<PlayerRecord> Stats() { return Parse_Records(env_.Read_File("stats.log")); }
  void Merge(const PlayerRecord& record) { Merge_Player(env_, "Adversarial", record); }

  testing::MemoryEnv env_;
};

TEST_F(MergeTest, FirstGameCreatesTheFileWithDerivedValues) {
  Merge(Game("Hawk", 3, 1, 25));
  const auto records = Stats();
  ASSERT_EQ(records.size(), 1u);
  // One game makes the average the hit sum itself, 25 / 1. The skill divides by deaths + 1, here
  // 2: 300 / 2 + 25 = 175.
  EXPECT_EQ(records[0].hitper(), 25);
  EXPECT_EQ(records[0].skill(), 3 * 100 / 2 + 25);
}

TEST_F(MergeTest, WorkedMergeAddsFiguresInPlace) {
  // Stored figures are 10 kills, 4 deaths, 3 games and a hit sum of 120. After the merge the hit
  // average is 150 / 4, truncated to 37, and the skill is 12 * 100 / (5 + 1) + 37 = 237.
  PlayerRecord stored = Make_Record("Hawk", 10, 4, 3, 120, 100, 20, "1/1/2026");
  env_.Write_File("stats.log", Records_Bytes({Make_Record("Other", 1, 0, 1, 5), stored}));
  Merge(Game("Hawk", 2, 1, 30));
  const auto records = Stats();
  ASSERT_EQ(records.size(), 2u);
  const PlayerRecord& hawk = records[1];
  EXPECT_EQ(hawk.kills(), 12);
  EXPECT_EQ(hawk.deaths(), 5);
  EXPECT_EQ(hawk.games(), 4);
  EXPECT_EQ(hawk.hitsum(), 150);
  EXPECT_EQ(hawk.hitper(), 37);
  EXPECT_EQ(hawk.skill(), 237);
  EXPECT_EQ(hawk.fired(), 110);
  EXPECT_EQ(hawk.taken(), 22);
  EXPECT_EQ(hawk.date(), "12/16/2026") << "the date becomes this game's";
  EXPECT_EQ(records[0], Make_Record("Other", 1, 0, 1, 5)) << "other records are untouched";
}

TEST_F(MergeTest, NamesMatchExactly) {
  // The last two differ only before their last eight characters.
  for (const char* name : {"Hawk", "hawk", "Hawk ", " Hawk", "[AAA]Hawkeye99", "[BBB]Hawkeye99"})
    Merge(Game(name, 1, 0, 10));
  // Case, leading and trailing spaces and the bracketed prefix keep the six names apart, so six
  // records are appended in the order of the loop. The indexes below rely on that order.
  EXPECT_EQ(Stats().size(), 6u);
  Merge(Game("hawk", 1, 0, 10));
  Merge(Game("[BBB]Hawkeye99", 1, 0, 10));
  const auto records = Stats();
  ASSERT_EQ(records.size(), 6u);
  EXPECT_EQ(records[1].games(), 2);
  EXPECT_EQ(records[4].games(), 1);
  EXPECT_EQ(records[5].games(), 2);
}

TEST_F(MergeTest, NamesAreCutToFiftyBeforeMatching) {
  // Both names are 53 characters long and differ after the fiftieth, so once cut they are the same
  // and the second game joins the first record.
  Merge(Game(std::string(50, 'a') + "one", 1, 0, 10));
  Merge(Game(std::string(50, 'a') + "two", 1, 0, 10));
  const auto records = Stats();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].games(), 2);
}

TEST_F(MergeTest, EmptyNameUpdatesTheFirstBlankRecordOrIsAppended) {
  // Clearing the name leaves the other figures in place, as in a deleted record. The blank keeps
  // 77 fired, and the game's 10 make 87.
  PlayerRecord blank = Make_Record("Gone", 0, 0, 1, 0, 77, 66, "3/3/2025");
  blank.set_name("");
  env_.Write_File("stats.log", Records_Bytes({Make_Record("A", 1, 0, 1, 1), blank, blank}));
  Merge(Game("", 2, 0, 50));
  auto records = Stats();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[1].games(), 2);
  EXPECT_EQ(records[1].fired(), 87) << "figures the deletion left are summed";
  EXPECT_EQ(records[2], blank);

  // With no blank record to take, the empty name gets a record of its own at the end.
  env_.Write_File("stats.log", Records_Bytes({Make_Record("A", 1, 0, 1, 1)}));
  Merge(Game("", 2, 0, 50));
  records = Stats();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_TRUE(records[1].is_blank());
}

TEST_F(MergeTest, OnlyTheFirstOfDuplicateNamesIsUpdated) {
  const PlayerRecord twin = Make_Record("Twin", 1, 0, 1, 10);
  env_.Write_File("stats.log", Records_Bytes({twin, twin}));
  Merge(Game("Twin", 1, 0, 10));
  const auto records = Stats();
  EXPECT_EQ(records[0].games(), 2);
  EXPECT_EQ(records[1], twin);
}

TEST_F(MergeTest, BatchEqualsMergingOneAfterAnother) {
  env_.Write_File("stats.log", Records_Bytes({Make_Record("A", 5, 2, 3, 90)}));
  // B is new and plays twice in this game. The plan has to find the record it has just made for
  // the first B, or the file would end with two of them.
  const std::vector<PlayerRecord> game = {Game("B", 1, 1, 20), Game("A", 2, 0, 40),
                                          Game("B", 3, 0, 60), Game("C", 0, 1, 0)};
  const std::string before = env_.Read_File("stats.log");
  for (const PlayerRecord& player : game) Merge(player);
  const std::string one_by_one = env_.Read_File("stats.log");

  // Both routes must start from the same bytes for the final comparison to mean anything.
  env_.Write_File("stats.log", before);
  Write_Records(env_, "stats.log", Plan_Merge(env_, "stats.log", game, {}));
  EXPECT_EQ(env_.Read_File("stats.log"), one_by_one);
  EXPECT_EQ(Stats().size(), 3u);
  EXPECT_EQ(Stats()[1].games(), 2);
}

TEST_F(MergeTest, MergedRecordsEqualMergingIntoTheFileGameByGame) {
  PlayerRecord blank = Make_Record("Gone", 0, 0, 1, 0, 77, 66, "3/3/2025");
  blank.set_name("");
  PlayerRecord filler = Make_Record("A", 5, 2, 3, 90);
  // A non-zero filler byte in a record the first game updates: both routes must treat it alike,
  // since whole images are compared.
  filler.bytes()[62] = 0xAB;
  const std::vector<PlayerRecord> starts[] = {
      {},
      {filler, blank, Make_Record("Twin", 1, 0, 1, 10), Make_Record("Twin", 2, 0, 1, 10), blank},
  };
  const std::string long_name(50, 'x');
  // The games cover a name repeated in one game, blank and duplicate names, names equal after the
  // cut, a game with no players, and a kill count that overflows.
  const std::vector<std::vector<PlayerRecord>> games = {
      {Game("B", 1, 1, 20), Game("A", 2, 0, 40), Game("B", 3, 0, 60)},
      {Game("", 1, 0, 5), Game("Twin", 1, 0, 10), Game("a", 1, 1, 1), Game("", 2, 1, 5)},
      {Game(long_name + "1", 1, 0, 1), Game(long_name + "2", 1, 0, 1)},
      {},
      {Game("C", INT32_MAX, 0, 1, "1/1/2027"), Game("C", 1, 0, 1, "1/1/2027")},
  };
  for (const std::vector<PlayerRecord>& start : starts) {
    if (start.empty()) {
      // An empty start stands for a missing file, and an earlier start must not leave its records
      // behind.
      env_.Remove_All("stats.log");
    } else {
      env_.Write_File("stats.log", Records_Bytes(start));
    }
    MergedRecords merged(start, {});
    for (const std::vector<PlayerRecord>& game : games) {
      // The empty game is not written to the file but still goes to Merge_Game, which must leave
      // its records unchanged.
      if (!game.empty()) Write_Records(env_, "stats.log", Plan_Merge(env_, "stats.log", game, {}));
      merged.Merge_Game(game);
      EXPECT_EQ(Records_Bytes(merged.records()), env_.Read_File("stats.log")) << start.size();
    }
  }
}

// Records written near each other go out as one extent with the records between them as they
// were; the last image given of a record wins; records past the end leave zeros before them.
TEST_F(MergeTest, WrittenRecordsKeepTheRecordsBetweenThem) {
  std::vector<PlayerRecord> stored;
  for (int i = 0; i < 10; ++i) stored.push_back(Game("stored" + std::to_string(i), i, 0, 1));
  env_.Write_File("stats.log", Records_Bytes(stored));
  // The writes are out of order and give record 3 twice. Ten records are stored, so 12 lies just
  // past the end and 500 far beyond it.
  Write_Records(env_, "stats.log",
                {{3, Game("new3", 1, 1, 1)},
                 {0, Game("new0", 1, 1, 1)},
                 {3, Game("last3", 2, 2, 2)},
                 {12, Game("new12", 1, 1, 1)},
                 {500, Game("new500", 1, 1, 1)}});
  std::vector<PlayerRecord> expected = stored;
  expected[0] = Game("new0", 1, 1, 1);
  expected[3] = Game("last3", 2, 2, 2);
  // The new slots are default-constructed records; those at 10, 11 and 13 to 499 stay so and are
  // compared as bytes with the gap in the file.
  expected.resize(501);
  expected[12] = Game("new12", 1, 1, 1);
  expected[500] = Game("new500", 1, 1, 1);
  EXPECT_EQ(env_.Read_File("stats.log"), Records_Bytes(expected));
}

TEST_F(MergeTest, FillerIsZeroedAndTailBytesOfTheIncomingRecordWritten) {
  PlayerRecord stored = Make_Record("Hawk", 1, 0, 1, 10);
  stored.bytes()[62] = 0xAB;
  env_.Write_File("stats.log", Records_Bytes({stored}));
  Merge(Game("Hawk", 1, 0, 10));
  // The byte set to 0xAB before the merge must come back as 0, not be carried over from the stored
  // record.
  EXPECT_EQ(Stats()[0].bytes()[62], 0);
}

TEST_F(MergeTest, UnknownGameTypeIsAnError) {
  // The type is refused before anything is written: no stats file appears.
  EXPECT_THROW(Merge_Player(env_, "Deathmatch", Game("Hawk", 1, 0, 10)), Error);
  EXPECT_FALSE(env_.Exists("stats.log"));
}

TEST_F(MergeTest, DamagedFileLengthNamesTheFileAndLeavesItAlone) {
  // Four extra bytes make the length no whole number of records.
  const std::string damaged = Records_Bytes({Make_Record("A", 1, 0, 1, 1)}) + "tail";
  env_.Write_File("stats.log", damaged);
  try {
    Merge(Game("B", 1, 0, 1));
    FAIL() << "merged into a damaged file";
  } catch (const IoError& error) {
    EXPECT_NE(std::string(error.what()).find("stats.log"), std::string::npos) << error.what();
  }
  EXPECT_EQ(env_.Read_File("stats.log"), damaged);
}

TEST_F(MergeTest, DeathsMinusOneFailsAndWritesNothing) {
  PlayerRecord damaged = Make_Record("Hawk", 1, 0, 1, 10);
  // The skill divides by deaths + 1, so a sum of -1 gives a zero divisor. The error must come
  // before the write.
  damaged.set_deaths(-2);  // + this game's 1 death = -1
  env_.Write_File("stats.log", Records_Bytes({damaged}));
  const std::string before = env_.Read_File("stats.log");
  try {
    Merge(Game("Hawk", 1, 1, 10));
    ADD_FAILURE() << "no error";
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), "Division by zero in \"stats.log\" for the player \"Hawk\"");
  }
  EXPECT_EQ(env_.Read_File("stats.log"), before);
}

TEST_F(MergeTest, ReadOnlyStatsFileIsAnErrorAndUnchanged) {
  env_.Write_File("stats.log", Records_Bytes({Make_Record("A", 1, 0, 1, 1)}));
  env_.Set_Mode("stats.log", 0444);
  const std::string before = env_.Read_File("stats.log");
  try {
    Merge(Game("A", 1, 0, 1));
    ADD_FAILURE() << "merged into a read-only file";
  } catch (const IoError& error) {
    EXPECT_EQ(error.cause(), "Permission denied") << error.what();
  }
  EXPECT_EQ(env_.Read_File("stats.log"), before);
}

TEST_F(MergeTest, SumsWrapAtThirtyTwoBits) {
  env_.Write_File("stats.log", Records_Bytes({Make_Record("Max", INT32_MAX, 0, 1, 0)}));
  Merge(Game("Max", 1, 0, 0));
  EXPECT_EQ(Stats()[0].kills(), INT32_MIN);
  // INT32_MIN times 100 does not fit in an int, and plain signed overflow is undefined in C++, so
  // the expected value goes through Mul32.
  EXPECT_EQ(Stats()[0].skill(), Mul32(INT32_MIN, 100));
}

}  // namespace
}  // namespace tallyhawk
