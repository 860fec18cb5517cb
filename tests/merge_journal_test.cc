// A game is merged exactly once whatever step of the recorder's pass a crash strikes.
#include "stats/merge_journal.h"

#include <gtest/gtest.h>

#include "recorder/read_results.h"
#include "stats/error.h"
#include "stats/stats_lock.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/temp_dir.h"

namespace tallyhawk {
namespace {

namespace fs = std::filesystem;
using testing::FaultyFileSystem;
using testing::Make_Record;
using testing::Read_File;
using testing::Records_Bytes;
using testing::Write_File;

TEST(MergeJournalTest, EncodesAndDecodes) {
  MergeJournal journal{"stats.log",
                       {{0, Make_Record("A", 1, 0, 1, 1)}, {7, Make_Record("B", 2, 1, 1, 3)}},
                       {LogDisposal::Kind::kRename, "/g/RSResults0.claimed", "/g/kept.log"}};
  EXPECT_EQ(Decode_Journal(Encode_Journal(journal)), journal);
}

TEST(MergeJournalTest, DamagedJournalIsAnError) {
  const std::string bytes = Encode_Journal({"stats.log", {{0, Make_Record("A", 1, 0, 1, 1)}}, {}});
  for (std::size_t cut = 0; cut < bytes.size(); cut += 7)
    EXPECT_THROW(Decode_Journal(bytes.substr(0, cut)), Error) << cut;
  EXPECT_THROW(Decode_Journal(bytes + "x"), Error);
}

// Walks a crash over every step of one pass, then lets the next pass run.
TEST(MergeJournalTest, CrashAtAnyStepOfAPassNeitherLosesNorRepeatsAGame) {
  const std::string initial =
      Records_Bytes({Make_Record("Hawkeye", 10, 4, 3, 120), Make_Record("Other", 1, 0, 1, 5)});
  const std::string log = Read_File(TALLYHAWK_FIXTURES "/adversarial_4.log");

  std::string expected;
  int steps = 0;
  {
    testing::TempDir dir;
    fs::create_directory("game");
    Write_File("stats.log", initial);
    Write_File("game/RSResults0.log", log);
    FaultyFileSystem counting;
    Read_Results(counting, "game", "12/16/2026");
    steps = counting.steps();
    expected = Read_File("stats.log");
  }
  ASSERT_GT(steps, 8);

  for (int crash_at = 1; crash_at <= steps; ++crash_at) {
    SCOPED_TRACE("crash at step " + std::to_string(crash_at));
    testing::TempDir dir;
    fs::create_directory("game");
    Write_File("stats.log", initial);
    Write_File("game/RSResults0.log", log);
    FaultyFileSystem crashing(crash_at);
    EXPECT_THROW(Read_Results(crashing, "game", "12/16/2026"), testing::SimulatedCrash);

    { const StatsLock lock(Real_File_System()); }  // what any other action sees first
    const std::string seen = Read_File("stats.log");
    EXPECT_TRUE(seen == initial || seen == expected) << "stats file torn";

    Read_Results(Real_File_System(), "game", "12/16/2026");
    EXPECT_EQ(Read_File("stats.log"), expected);
    EXPECT_TRUE(fs::is_empty("game"));
    EXPECT_FALSE(fs::exists(kJournalFileName));
  }
}

}  // namespace
}  // namespace tallyhawk
