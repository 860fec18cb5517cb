/*
 * Checks the ranking of a stats file by each of its keys. A test stores records in an in-memory
 * environment, ranks them and compares both the returned records and the rewritten file. The new
 * order is written to work.dat, which is then renamed over stats.log, so a failure should leave
 * either the old file or the new one whole. The last test makes each step of that path fail in
 * turn.
 */
#include "utilities/ranking.h"

#include <gtest/gtest.h>

#include <climits>

#include "base/int32.h"
#include "tests/support/memory_env.h"
#include "tests/support/temp_dir.h"
#include "utilities/maintenance.h"

namespace tallyhawk {
namespace {

using testing::Make_Record;
using testing::MemoryEnv;
using testing::Names;
using testing::Parse_Records;
using testing::Records_Bytes;

// Works on a copy, so the blanked record can be used directly in a list.
PlayerRecord Blank(PlayerRecord record) {
  Blank_Record(record);
  return record;
}

// Everything but the rounds fired is the same in these records, so ranking by that key depends on
// this number alone.
PlayerRecord Fired(const std::string& name, std::int32_t fired) {
  return Make_Record(name, 1, 0, 1, 0, fired);
}

class RankingTest : public ::testing::Test {
 protected:
  void Store(const std::vector<PlayerRecord>& records) {
    env_.Write_File("stats.log", Records_Bytes(records));
  }
  std::vector<PlayerRecord> Stats() { return Parse_Records(env_.Read_File("stats.log")); }
  // The value() call throws for a missing file. Tests that expect no result call Rank_Players
  // directly.
  std::vector<PlayerRecord> Rank(RankKey key, const RankProgress& progress = {}) {
    return Rank_Players(env_, "stats.log", key, progress).value();
  }

  MemoryEnv env_;
};

TEST_F(RankingTest, EachKeyPutsItsHighestValueFirst) {
  // kills deaths games hitsum fired taken; hitper, skill and kills/game derived:
  //   A: hitper 30, skill 130, kills/game 250    B: 20, 470, 180
  //   C: 90, 190, 100                            D: 5, 105, 30
  const std::vector<PlayerRecord> stored = {
      Make_Record("A", 5, 4, 2, 60, 10, 40), Make_Record("B", 9, 1, 5, 100, 30, 20),
      Make_Record("C", 1, 0, 1, 90, 20, 30), Make_Record("D", 3, 2, 10, 50, 40, 10)};
  const struct {
    RankKey key;
    std::vector<std::string> order;
  } cases[] = {
      {RankKey::kSkillPoints, {"B", "C", "A", "D"}}, {RankKey::kKills, {"B", "A", "D", "C"}},
      {RankKey::kDeaths, {"A", "D", "B", "C"}},      {RankKey::kRoundsFired, {"D", "B", "C", "A"}},
      {RankKey::kRoundsTaken, {"A", "C", "B", "D"}}, {RankKey::kAverageHit, {"C", "A", "B", "D"}},
      {RankKey::kGamesPlayed, {"D", "B", "A", "C"}}, {RankKey::kKillsPerGame, {"A", "B", "C", "D"}},
  };
  for (const auto& c : cases) {
    // Ranking rewrites the file, so the original order is stored again. Otherwise the order left
    // by one key would be the input of the next.
    Store(stored);
    const std::vector<PlayerRecord> ranked = Rank(c.key);
    EXPECT_EQ(Names(ranked), c.order) << Rank_Key_Text(c.key);
    EXPECT_EQ(Stats(), ranked) << "the file holds what was returned";
    EXPECT_FALSE(env_.Exists("work.dat"));
  }
}

TEST_F(RankingTest, KillsPerGameKey) {
  const struct {
    std::int32_t kills, games, key;
  } cases[] = {{7, 2, 350}, {1, 3, 33}, {0, 5, 0}, {4, 0, 0}, {-5, 2, -250}};
  // The key is kills * 100 / games, cut toward zero: 700 / 2 = 350 and 100 / 3 = 33. With no games
  // it is 0 instead of a division by zero.
  for (const auto& c : cases) {
    EXPECT_EQ(Rank_Key_Value(RankKey::kKillsPerGame, Make_Record("P", c.kills, 0, c.games, 0)),
              c.key);
  }
  EXPECT_EQ(Rank_Key_Value(RankKey::kKillsPerGame, Blank(Make_Record("P", 9, 0, 1, 0))), 0);
}

TEST_F(RankingTest, EqualKeysKeepFileOrderAndRankingAgainChangesNothing) {
  // The two records with 7 come first, then the three with 5, both groups in file order. Without a
  // stable sort, ranking a second time could shuffle the ties.
  Store({Fired("a", 5), Fired("b", 7), Fired("c", 5), Fired("d", 7), Fired("e", 5)});
  EXPECT_EQ(Names(Rank(RankKey::kRoundsFired)),
            (std::vector<std::string>{"b", "d", "a", "c", "e"}));
  const std::string once = env_.Read_File("stats.log");
  Rank(RankKey::kRoundsFired);
  EXPECT_EQ(env_.Read_File("stats.log"), once);
}

TEST_F(RankingTest, BlankRecordsDroppedExceptByKillsPerGame) {
  const PlayerRecord blank_1 = Blank(Make_Record("x", 90, 0, 3, 0, 500, 500, "1/1/2026"));
  const PlayerRecord blank_2 = Blank(Make_Record("y", 90, 0, 3, 0, 0, 0, "2/2/2026"));
  const std::vector<PlayerRecord> stored = {Make_Record("zero", 0, 0, 2, 0), blank_1,
                                            Make_Record("two", 4, 0, 2, 0, 900, 900),
                                            Make_Record("none", 0, 0, 1, 0), blank_2};
  for (const Choice<RankKey>& entry : kRankKeys) {
    Store(stored);
    const std::vector<PlayerRecord> ranked = Rank(entry.value);
    if (entry.value == RankKey::kKillsPerGame) {
      // "two" has the key 200 and the other four have 0. The blank records therefore stay between
      // the named ones, in file order.
      EXPECT_EQ(Names(ranked), (std::vector<std::string>{"two", "zero", "", "none", ""}));
      EXPECT_EQ(ranked[2], blank_1) << "kept whole, with its date, fired and taken";
      EXPECT_EQ(ranked[4], blank_2);
    } else {
      EXPECT_EQ(ranked.size(), 3u) << entry.text;
      for (const PlayerRecord& record : ranked) EXPECT_FALSE(record.is_blank()) << entry.text;
    }
    EXPECT_EQ(Stats(), ranked) << entry.text;
  }
}

TEST_F(RankingTest, KeysOutsideTheSweepRangeAreRankedToo) {
  // The keys must be compared as signed numbers: taken as unsigned, -1 and INT_MIN would rank
  // above INT_MAX.
  Store({Fired("zero", 0), Fired("minus", -1), Fired("max", INT_MAX), Fired("five", 5),
         Fired("top", 100000), Fired("min", INT_MIN), Fired("above", 100001)});
  EXPECT_EQ(Names(Rank(RankKey::kRoundsFired)),
            (std::vector<std::string>{"max", "above", "top", "five", "zero", "minus", "min"}));
}

TEST_F(RankingTest, MoreRecordsThanTheOldTableHeld) {
  constexpr std::uint32_t kCount = 100003;
  std::vector<PlayerRecord> stored;
  stored.reserve(kCount);
  for (std::uint32_t i = 0; i < kCount; ++i)
    stored.push_back(Fired("p" + std::to_string(i), static_cast<std::int32_t>(i % 1000)));
  Store(stored);
  const std::vector<PlayerRecord> ranked = Rank(RankKey::kRoundsFired);
  ASSERT_EQ(ranked.size(), kCount);
  // The rounds fired are the index modulo 1000. The first record with 999 is p999, and the last
  // one with 0 is p100000.
  EXPECT_EQ(ranked.front().name(), "p999");
  EXPECT_EQ(ranked.back().name(), "p100000");
  for (std::uint32_t i = 1; i < kCount; ++i) {
    // ASSERT rather than EXPECT, so that a wrong order ends the test at the first bad pair instead
    // of reporting thousands.
    ASSERT_GE(ranked[i - 1].fired(), ranked[i].fired()) << i;
    if (ranked[i - 1].fired() == ranked[i].fired()) {  // names grow with file position
      ASSERT_LT(std::stoul(ranked[i - 1].name().substr(1)), std::stoul(ranked[i].name().substr(1)));
    }
  }
  EXPECT_EQ(Stats().size(), kCount);
}

TEST_F(RankingTest, DerivedValuesAreRefreshed) {
  PlayerRecord stale = Make_Record("stale", 12, 5, 4, 150);  // hitper 37, skill 237
  stale.set_hitper(99);
  // Ranked by this stored value the record would come first. The key must come from the recomputed
  // skill, 1200 / 6 + 37 = 237, which is below the other's 325.
  stale.set_skill(100000);
  PlayerRecord fresh = Make_Record("fresh", 3, 0, 1, 25);  // skill 325
  Store({stale, fresh});
  const std::vector<PlayerRecord> ranked = Rank(RankKey::kSkillPoints);
  EXPECT_EQ(Names(ranked), (std::vector<std::string>{"fresh", "stale"}));
  EXPECT_EQ(ranked[1].hitper(), 37);
  EXPECT_EQ(ranked[1].skill(), 237);
}

TEST_F(RankingTest, EmptyAndMissingFiles) {
  Store({});
  EXPECT_TRUE(Rank(RankKey::kSkillPoints).empty());
  EXPECT_TRUE(env_.Exists("stats.log"));
  EXPECT_EQ(env_.Read_File("stats.log"), "");
  env_.Remove_All("stats.log");
  // A missing file gives no result, unlike an empty one, which gives an empty ranking. Nothing is
  // created in its place.
  EXPECT_EQ(Rank_Players(env_, "stats.log", RankKey::kSkillPoints, {}), std::nullopt);
  EXPECT_FALSE(env_.Exists("stats.log"));
  EXPECT_FALSE(env_.Exists("work.dat"));
}

TEST_F(RankingTest, DivisionByZeroFailsAndWritesNothing) {
  PlayerRecord damaged = Make_Record("damaged", 4, 0, 1, 0);
  // deaths + 1 is the divisor of the skill. The ranking here is by rounds fired, yet it still
  // fails, because the derived values are refreshed whatever the key.
  damaged.set_deaths(-1);
  Store({Fired("a", 1), damaged, Fired("b", 2)});
  const std::string before = env_.Read_File("stats.log");
  EXPECT_THROW(Rank_Players(env_, "stats.log", RankKey::kRoundsFired, {}), DivisionByZero);
  EXPECT_EQ(env_.Read_File("stats.log"), before);
  EXPECT_FALSE(env_.Exists("work.dat"));
}

TEST_F(RankingTest, ProgressReportsEachWrittenRecordsTablePosition) {
  Store({Fired("a", 1), Blank(Fired("x", 9)), Fired("b", 3), Fired("c", 2)});
  std::vector<std::pair<std::uint32_t, std::uint32_t>> calls;
  Rank(RankKey::kRoundsFired,
       [&](std::uint32_t position, std::uint32_t count) { calls.emplace_back(position, count); });
  // The records are written in the order b, c, a, and their positions in the stored file, counted
  // from 1, are reported. The blank at position 2 is dropped without a call but still counts in
  // the total of 4.
  EXPECT_EQ(calls, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{3, 4}, {4, 4}, {1, 4}}));
}

TEST_F(RankingTest, AFailureAtAnyStepLeavesTheOldOrTheNewFileWhole) {
  const std::vector<PlayerRecord> stored = {Fired("a", 1), Fired("b", 3), Fired("c", 2)};
  Store(stored);
  const std::string old_file = env_.Read_File("stats.log");
  // The steps are numbered from 1, so 0 lets this run go through. It yields the number of steps
  // and the ranked file that the loop below compares with.
  env_.Fail_At(0);
  Rank_Players(env_, "stats.log", RankKey::kRoundsFired, {});
  const int steps = env_.steps();
  const std::string new_file = env_.Read_File("stats.log");
  // If both files were alike, the checks below could not tell an old file from a new one.
  ASSERT_NE(new_file, old_file);

  for (const auto fault : {MemoryEnv::Fault::kIoError, MemoryEnv::Fault::kCrash}) {
    for (int step = 1; step <= steps; ++step) {
      // An earlier round may have left the ranked file behind, so each round starts again from the
      // unranked one.
      Store(stored);
      env_.Fail_At(step, fault);
      try {
        Rank_Players(env_, "stats.log", RankKey::kRoundsFired, {});
        ADD_FAILURE() << "step " << step << " did not fail";
      } catch (const IoError& error) {
        // The message must not name the work file, which the caller never asked for.
        EXPECT_EQ(std::string(error.what()).find("work.dat"), std::string::npos) << error.what();
        // An I/O error leaves the program running, so it can remove the work file. A simulated
        // crash gives it no chance to, which is why the next handler checks nothing.
        EXPECT_FALSE(env_.Exists("work.dat")) << "a failure leaves no work file";
      } catch (const testing::SimulatedCrash&) {
      }
      env_.Restart();
      // The last step is the directory's sync, after the rename. Up to the rename the new file
      // was written whole, the old one still stands.
      EXPECT_EQ(env_.Read_File("stats.log"), step == steps ? new_file : old_file)
          << "step " << step;
      // The step before the last is the rename. A crash there leaves the finished work file beside
      // the old stats file.
      if (step == steps - 1 && fault == MemoryEnv::Fault::kCrash) {
        EXPECT_EQ(env_.Read_File("work.dat"), new_file);
      }
      // A work file left by a crash must not disturb the next ranking, which has to succeed from
      // either version of the stats file.
      EXPECT_EQ(Names(Rank(RankKey::kRoundsFired)), (std::vector<std::string>{"b", "c", "a"}))
          << "the next ranking after a failure at step " << step;
    }
  }
}

}  // namespace
}  // namespace tallyhawk
