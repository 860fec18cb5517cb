/*
 * Exercises the two ways players leave a stats file, and the deletion of the file itself, against
 * a file system in memory. Delete_Player blanks matching records where they stand, so the file
 * keeps its length and order; Delete_Players writes a file holding just the records above a
 * threshold. The tests store records, run one action and read the file back, also after a failure
 * at each step.
 */
#include "utilities/maintenance.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/error.h"
#include "stats/backups.h"
#include "tests/support/memory_env.h"
#include "tests/support/temp_dir.h"
#include "utilities/player_list.h"

namespace tallyhawk {
namespace {

using testing::Make_Record;
using testing::MemoryEnv;
using testing::Names;
using testing::Parse_Records;
using testing::Records_Bytes;

// Store and Stats go straight to the file in env_, so the code under test is not needed to set up
// or check a case. Each test gets its own fixture, and so its own env_.
class MaintenanceTest : public ::testing::Test {
 protected:
  void Store(const std::vector<PlayerRecord>& records) {
    env_.Write_File("stats.log", Records_Bytes(records));
  }
  std::vector<PlayerRecord> Stats() { return Parse_Records(env_.Read_File("stats.log")); }

  MemoryEnv env_;
};

TEST_F(MaintenanceTest, BlankingKeepsDateRoundsFillerAndNameBytes) {
  PlayerRecord record = Make_Record("Hawkeye", 12, 5, 4, 150, 300, 40, "3/4/2026");
  // A value other than zero, so that clearing the filler would show.
  record.bytes()[PlayerRecord::kFillerOffset] = 7;
  const PlayerRecord before = record;
  Blank_Record(record);
  EXPECT_TRUE(record.is_blank());
  EXPECT_EQ(record.name(), "");
  // Bytes 1 to 50 are unchanged although name() now reads as empty: the old name's bytes stay in
  // the record.
  EXPECT_TRUE(std::equal(&record.bytes()[1], &record.bytes()[51], &before.bytes()[1]));
  EXPECT_EQ(record.date(), "3/4/2026");
  EXPECT_EQ(record.bytes()[PlayerRecord::kFillerOffset], 7);
  EXPECT_EQ(record.fired(), 300);
  EXPECT_EQ(record.taken(), 40);
  EXPECT_EQ(record.kills(), 0);
  EXPECT_EQ(record.deaths(), 0);
  // Games goes from 4 to 1, not to 0, and this counts later: a threshold on games sees a blank
  // record as one game.
  EXPECT_EQ(record.games(), 1);
  EXPECT_EQ(record.hitper(), 0);
  EXPECT_EQ(record.hitsum(), 0);
  EXPECT_EQ(record.skill(), 0);
}

// A name that differs in case or by a trailing space is another player.
TEST_F(MaintenanceTest, DeletePlayerBlanksEveryRecordOfExactlyThatName) {
  PlayerRecord hawk_a = Make_Record("Hawk", 5, 1, 2, 0);
  PlayerRecord hawk_b = Make_Record("Hawk", 3, 2, 1, 0);
  Store({hawk_a, Make_Record("hawk", 1, 1, 1, 0), Make_Record("Hawk ", 1, 1, 1, 0), hawk_b,
         Make_Record("Other", 2, 2, 1, 0)});
  EXPECT_EQ(Delete_Player(env_, "stats.log", "Hawk"), 2u);
  const std::vector<PlayerRecord> after = Stats();
  // Blanking the local copies gives the exact records expected at positions 0 and 3, to be
  // compared whole.
  Blank_Record(hawk_a);
  Blank_Record(hawk_b);
  EXPECT_EQ(after[0], hawk_a);
  EXPECT_EQ(after[3], hawk_b);
  EXPECT_EQ(Names(after), (std::vector<std::string>{"", "hawk", "Hawk ", "", "Other"}));
  const PlayerList list = Read_Player_List(env_, "stats.log").value();
  // The list leaves the blanked records out. The three players left have 1 + 1 + 2 = 4 kills and
  // as many deaths.
  EXPECT_EQ(list.players, 3);
  EXPECT_EQ(list.kills, 4);
  EXPECT_EQ(list.deaths, 4);
}

// An empty name would match the blank record, so the call must turn it down by itself; the 7 kills
// make any rewriting of that record visible in the comparison of the file's content.
TEST_F(MaintenanceTest, DeletePlayerWithNothingToDo) {
  PlayerRecord blank = Make_Record("x", 0, 0, 1, 0);
  blank.set_name("");
  blank.set_kills(7);  // a blank record that a merge of an empty name gave figures
  Store({Make_Record("A", 1, 0, 1, 0), blank});
  const std::string before = env_.Read_File("stats.log");
  EXPECT_EQ(Delete_Player(env_, "stats.log", "B"), 0u);
  EXPECT_EQ(Delete_Player(env_, "stats.log", ""), 0u) << "blank records are no player";
  EXPECT_EQ(env_.Read_File("stats.log"), before);
  EXPECT_EQ(Delete_Player(env_, "coop_stats.log", "A"), 0u);
  EXPECT_FALSE(env_.Exists("coop_stats.log"));
}

// A record stays only if its figure is greater than the threshold, so an equal one goes. Blank
// records are judged like the others: with games above -5 the blank one is kept.
TEST_F(MaintenanceTest, DeletePlayersKeepsRecordsAboveTheThreshold) {
  PlayerRecord blank = Make_Record("gone", 9, 0, 7, 0);
  Blank_Record(blank);  // games 1, skill 0
  PlayerRecord stale = Make_Record("stale", 0, 0, 1, 0);
  stale.set_skill(50);  // stored values are compared as they are
  const std::vector<PlayerRecord> stored = {
      Make_Record("one", 1, 0, 1, 0),  // games 1, skill 100
      blank,
      Make_Record("three", 0, 4, 3, 0),   // games 3, skill 0
      Make_Record("minus", -1, 0, 2, 0),  // games 2, skill -100
      stale,                              // games 1, skill 50
  };
  // The threshold text may have a leading space or be hexadecimal after a "$": "$64" is 100, which
  // even the skill of 100 does not exceed, so no record is left.
  const struct {
    DeleteCriterion criterion;
    const char* threshold;
    std::vector<std::string> kept;
  } cases[] = {
      {DeleteCriterion::kGamesPlayed, "1", {"three", "minus"}},
      {DeleteCriterion::kGamesPlayed, "-5", {"one", "", "three", "minus", "stale"}},
      {DeleteCriterion::kGamesPlayed, " 2", {"three"}},
      {DeleteCriterion::kSkillPoints, "0", {"one", "stale"}},
      {DeleteCriterion::kSkillPoints, "-1", {"one", "", "three", "stale"}},
      {DeleteCriterion::kSkillPoints, "50", {"one"}},
      {DeleteCriterion::kSkillPoints, "$64", {}},
  };
  for (const auto& c : cases) {
    // The case before has rewritten the file, so the full set is stored again.
    Store(stored);
    std::uint32_t calls = 0;
    const Deletion deletion = Delete_Players(env_, "stats.log", c.criterion, c.threshold,
                                             [&](std::uint32_t position, std::uint32_t count) {
                                               // Progress is reported once for each stored record,
                                               // removed ones included, with positions counted from
                                               // 1.
                                               EXPECT_EQ(position, ++calls);
                                               EXPECT_EQ(count, stored.size());
                                             });
    EXPECT_EQ(Names(Stats()), c.kept) << c.threshold;
    EXPECT_EQ(deletion.records, Stats());
    EXPECT_EQ(deletion.kept, c.kept.size());
    EXPECT_EQ(deletion.removed, stored.size() - c.kept.size());
    EXPECT_EQ(calls, stored.size());
    EXPECT_FALSE(env_.Exists("work.dat"));
  }
}

// The plan, the backup and the list shown after come from one read of the stats file; the
// other open is the check that it may be replaced.
TEST_F(MaintenanceTest, DeletePlayersReadsTheStatsFileOnce) {
  const std::vector<PlayerRecord> stored = {Make_Record("one", 1, 0, 1, 0),
                                            Make_Record("two", 1, 0, 2, 0)};
  Store(stored);
  // With 0 no step fails; the call is here for the step log that is read below.
  env_.Fail_At(0);
  const Deletion deletion =
      Delete_Players(env_, "stats.log", DeleteCriterion::kGamesPlayed, "1", {});
  EXPECT_EQ(std::count(env_.step_log().begin(), env_.step_log().end(), "open stats.log"), 2);
  EXPECT_EQ(Names(deletion.records), std::vector<std::string>{"two"});
  const std::vector<Backup> backups = List_Backups(env_, "stats.log");
  ASSERT_EQ(backups.size(), 1u);
  // The backup holds both records, as they were before the deletion.
  EXPECT_EQ(Read_Backup_Records(env_, backups.front()), stored);
}

// A refused threshold must leave the file's bytes alone and no work file behind.
TEST_F(MaintenanceTest, DeletePlayersThatDoNothing) {
  Store({Make_Record("A", 1, 0, 1, 0)});
  const std::string before = env_.Read_File("stats.log");
  const struct {
    const char* path;
    const char* threshold;
    std::string_view error;
  } refused[] = {
      {"stats.log", "", kNoThresholdText},
      {"coop_stats.log", "", kNoThresholdText},  // no file: still no threshold
      {"stats.log", "abc", "'abc' is not a valid integer value"},
  };
  for (const auto& c : refused) {
    try {
      Delete_Players(env_, c.path, DeleteCriterion::kGamesPlayed, c.threshold, {});
      // Without this line a call that accepted the text would pass unnoticed.
      ADD_FAILURE() << "'" << c.threshold << "' was taken for a number";
    } catch (const Error& error) {
      EXPECT_EQ(error.what(), c.error);
    }
    EXPECT_EQ(env_.Read_File("stats.log"), before);
    EXPECT_FALSE(env_.Exists("work.dat"));
  }

  // With a valid threshold a missing file is no error: nothing is kept, and no file is created.
  EXPECT_EQ(Delete_Players(env_, "coop_stats.log", DeleteCriterion::kSkillPoints, "5", {}).kept,
            0u);
  EXPECT_FALSE(env_.Exists("coop_stats.log"));

  Store({});  // no record: the threshold is never read
  EXPECT_NO_THROW(Delete_Players(env_, "stats.log", DeleteCriterion::kSkillPoints, "abc", {}));
  EXPECT_TRUE(env_.Exists("stats.log"));
  // A file without records stays as an empty file and is not removed.
  EXPECT_EQ(env_.Read_File("stats.log"), "");
}

TEST_F(MaintenanceTest, DeletePlayersFailingAtAnyStepLeavesTheOldFileWhole) {
  const std::vector<PlayerRecord> stored = {Make_Record("one", 1, 0, 1, 0),
                                            Make_Record("two", 1, 0, 2, 0)};
  Store(stored);
  const std::string old_file = env_.Read_File("stats.log");
  // A first run without a fault counts the steps; the loops below then make each of them fail in
  // turn.
  env_.Fail_At(0);
  Delete_Players(env_, "stats.log", DeleteCriterion::kGamesPlayed, "1", {});
  const int steps = env_.steps();
  // Shows that the counted run really deleted a record, since otherwise an unchanged file would
  // prove nothing below.
  ASSERT_EQ(Names(Stats()), std::vector<std::string>{"two"});
  for (const auto fault : {MemoryEnv::Fault::kIoError, MemoryEnv::Fault::kCrash}) {
    for (int step = 1; step <= steps; ++step) {
      // Needed on the first pass too, because the counting run left only "two" in the file.
      Store(stored);
      env_.Fail_At(step, fault);
      try {
        Delete_Players(env_, "stats.log", DeleteCriterion::kGamesPlayed, "1", {});
        ADD_FAILURE() << "step " << step << " did not fail";
      } catch (const IoError&) {
      } catch (const testing::SimulatedCrash&) {
      }
      // After a simulated crash the environment refuses further work until it is restarted, so
      // this must come before the file is read.
      env_.Restart();
      // This holds for the last step as well, so no counted step may come after the new file has
      // taken the old one's place.
      EXPECT_EQ(env_.Read_File("stats.log"), old_file) << "step " << step;
    }
  }
}

// True means a file was deleted, false that there was none. A directory under that name is an
// error and stays where it is.
TEST_F(MaintenanceTest, DeleteStatsFile) {
  Store({Make_Record("A", 1, 0, 1, 0)});
  EXPECT_TRUE(Delete_Stats_File(env_, "stats.log"));
  EXPECT_FALSE(env_.Exists("stats.log"));
  EXPECT_FALSE(Delete_Stats_File(env_, "stats.log"));
  env_.Make_Directories("stats.log");
  EXPECT_THROW(Delete_Stats_File(env_, "stats.log"), IoError);
  EXPECT_EQ(env_.Inspect("stats.log").kind, EntryKind::kDirectory);
  EXPECT_EQ(No_Stats_File_Text("Adversarial"),
            "There is no Adversarial Stats file; nothing was deleted.");
  EXPECT_EQ(Delete_Stats_File_Question("Cooperative"),
            "Are you sure you want to delete your Cooperative Stats file?");
  EXPECT_EQ(Stats_File_Deleted_Text("Adversarial"),
            "Your Adversarial Stats file has been deleted.");
}

}  // namespace
}  // namespace tallyhawk
