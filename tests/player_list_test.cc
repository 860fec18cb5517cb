/*
 * Checks the player list read from a stats file: the sorted names, and the player, kill and death
 * totals. The tests write encoded records into an in-memory environment, call Read_Player_List on
 * it and compare the result. They also cover a missing file, a damaged one, a failing read and a
 * game left half written by a crash, which must be completed from its journal before the list is
 * built.
 */
#include "utilities/player_list.h"

#include <gtest/gtest.h>

#include <climits>

#include "base/error.h"
#include "stats/merge_journal.h"
#include "tests/support/memory_env.h"
#include "tests/support/temp_dir.h"
#include "utilities/maintenance.h"

namespace tallyhawk {
namespace {

using testing::Make_Record;
using testing::Records_Bytes;

// Takes the record by value, so a blanked copy can be built inside a list of records.
PlayerRecord Blank(PlayerRecord record) {
  Blank_Record(record);
  return record;
}

class PlayerListTest : public ::testing::Test {
 protected:
  // The value() call throws if the file is missing, so a test must write stats.log before it calls
  // this.
  PlayerList List() { return Read_Player_List(env_, "stats.log").value(); }
  testing::MemoryEnv env_;
};

TEST_F(PlayerListTest, MissingFileIsNoList) {
  EXPECT_EQ(Read_Player_List(env_, "stats.log"), std::nullopt);
}

TEST_F(PlayerListTest, NamesSortedIgnoringCaseAndTotalsOverNamedRecords) {
  // The blanked record's 50 kills and 50 deaths must not be counted. The named ones give 4 + 2 + 1
  // + 0 + 1 + 1 = 9 kills and 1 + 3 + 0 + 0 + 1 + 1 = 6 deaths; the 99 is bravo's rounds taken.
  env_.Write_File(
      "stats.log",
      Records_Bytes({Make_Record("bravo", 4, 1, 2, 0, 0, 99),
                     Blank(Make_Record("Gone", 50, 50, 3, 0)), Make_Record("Alpha", 2, 3, 1, 0),
                     Make_Record("ALPHA", 1, 0, 1, 0), Make_Record("Charlie", 0, 0, 1, 0),
                     Make_Record("alpha", 1, 1, 1, 0), Make_Record("Alpha", 1, 1, 1, 0)}));
  const PlayerList list = List();
  // Equal names and names equal but for case stay in file order; duplicates both listed.
  EXPECT_EQ(list.names,
            (std::vector<std::string>{"Alpha", "ALPHA", "alpha", "Alpha", "bravo", "Charlie"}));
  EXPECT_EQ(list.players, 6);
  EXPECT_EQ(list.kills, 9);
  EXPECT_EQ(list.deaths, 6) << "deaths, not rounds taken";
}

// Names alike in their first 16 bytes but for case are ordered by the rest, folded and as
// unsigned bytes, the shorter first, equal ones in file order.
TEST_F(PlayerListTest, NamesAlikeInTheirFirst16BytesOrderedByTheRest) {
  const std::string head = "SixteenCharsLong";
  // The byte E9 is negative as a signed char and would then sort ahead of the letters. Compared
  // unsigned it comes last, after "zz".
  const std::vector<std::string> stored = {head + "b", "sixteencharslong" + std::string("\xE9"),
                                           head + "a", "SIXTEENCHARSLONG",
                                           head + "A", "sixteencharslonga",
                                           head + "zz"};
  std::vector<PlayerRecord> records;
  for (const std::string& name : stored) records.push_back(Make_Record(name, 1, 0, 1, 0));
  env_.Write_File("stats.log", Records_Bytes(records));
  EXPECT_EQ(List().names, (std::vector<std::string>{"SIXTEENCHARSLONG", head + "a", head + "A",
                                                    "sixteencharslonga", head + "b", head + "zz",
                                                    "sixteencharslong\xE9"}));
}

TEST_F(PlayerListTest, OnlyBlankRecordsGiveAnEmptyListAndZeroTotals) {
  env_.Write_File("stats.log", Records_Bytes({Blank(Make_Record("A", 5, 5, 1, 0)),
                                              Blank(Make_Record("B", 5, 5, 1, 0))}));
  const PlayerList list = List();
  EXPECT_TRUE(list.names.empty());
  EXPECT_EQ(list.players, 0);
  EXPECT_EQ(list.kills, 0);
  EXPECT_EQ(list.deaths, 0);
}

TEST_F(PlayerListTest, FullLengthNameAndWrappingTotals) {
  const std::string name(50, 'a');
  // The totals wrap at 32 bits: INT_MAX + 1 gives INT_MIN, and INT_MIN - 2 gives INT_MAX - 1. The
  // name fills its field to the last byte.
  env_.Write_File("stats.log", Records_Bytes({Make_Record(name, INT_MAX, INT_MIN, 1, 0),
                                              Make_Record("b", 1, -2, 1, 0)}));
  const PlayerList list = List();
  EXPECT_EQ(list.names.front(), name);
  EXPECT_EQ(list.kills, INT_MIN);
  EXPECT_EQ(list.deaths, INT_MAX - 1);
}

TEST_F(PlayerListTest, AGameACrashLeftHalfAppliedIsCompletedFirst) {
  // The journal of a game of two players; the crash came after the first record was written.
  const PlayerRecord hawk = Make_Record("Hawk", 3, 1, 2, 0);
  // The journal holds both records with their positions, while the file has just the one at
  // position 0. Applying it again rewrites that record with the same contents, so its kills are
  // not counted twice: 3 + 4 = 7.
  const MergeJournal journal{
      "stats.log", {{0, hawk}, {1, Make_Record("Newcomer", 4, 0, 1, 0)}}, {}, std::nullopt};
  env_.Write_File("stats.log", Records_Bytes({hawk}));
  env_.Write_File(kJournalFileName, Encode_Journal(journal));
  const PlayerList list = List();
  EXPECT_EQ(list.names, (std::vector<std::string>{"Hawk", "Newcomer"}));
  EXPECT_EQ(list.kills, 7);
  EXPECT_FALSE(env_.Exists(kJournalFileName));
}

TEST_F(PlayerListTest, DamagedOrUnreadableFileIsAnError) {
  // The four extra bytes leave an incomplete record at the end, which is refused rather than
  // ignored.
  env_.Write_File("stats.log", Records_Bytes({Make_Record("A", 1, 0, 1, 0)}) + "tail");
  EXPECT_THROW(Read_Player_List(env_, "stats.log"), IoError);
  env_.Write_File("stats.log", Records_Bytes({Make_Record("A", 1, 0, 1, 0)}));
  // Steps: the lock, the journal looked for, the stats file opened, then its read.
  env_.Fail_At(4, testing::MemoryEnv::Fault::kIoError);
  EXPECT_THROW(Read_Player_List(env_, "stats.log"), IoError);
  // Steps are counted from 1 and the log from 0, so entry 3 is the fourth step. This confirms that
  // the fault hit the read and not an earlier step.
  EXPECT_EQ(env_.step_log()[3], "read");
}

}  // namespace
}  // namespace tallyhawk
