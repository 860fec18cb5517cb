// A crash or a failing disk at any single step of the three actions that write a stats file
// (a recorder pass, a ranking, Delete Players) never tears the file, and the next recorder pass
// leaves every game counted exactly once. The recorder pass claims a new log and merges it
// after a game that waited in the queue from an earlier pass, so its walk covers every step
// of both.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>

#include "recorder/read_results.h"
#include "stats/error.h"
#include "stats/merge_journal.h"
#include "stats/stats_file.h"
#include "stats/stats_lock.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/temp_dir.h"
#include "utilities/maintenance.h"
#include "utilities/ranking.h"

namespace tallyhawk {
namespace {

namespace fs = std::filesystem;
using testing::FaultyFileSystem;
using testing::Make_Record;
using testing::Read_File;
using testing::Records_Bytes;
using testing::Write_File;

constexpr const char* kDate = "12/16/2026";

struct Action {
  const char* name;
  std::function<void(FileSystem&)> run;
};

const Action kActions[] = {
    {"recorder pass",
     [](FileSystem& fs) {
       const PassOutcome outcome = Read_Results(fs, "game", kDate);
       if (!outcome.errors.empty()) throw Error(outcome.errors.front());
     }},
    {"ranking", [](FileSystem& fs) { Rank_Players(fs, "stats.log", RankKey::kKills, nullptr); }},
    {"Delete Players",
     [](FileSystem& fs) {
       Delete_Players(fs, "stats.log", DeleteCriterion::kGamesPlayed, "1", nullptr);
     }},
};

// A stats file and a result log waiting in the game directory.
void Set_Up_Files() {
  fs::create_directory("game");
  Write_File("stats.log",
             Records_Bytes({Make_Record("Hawkeye", 10, 4, 3, 120), Make_Record("Solo", 1, 0, 1, 5),
                            Make_Record("Other", 1, 0, 2, 5)}));
  fs::copy_file(TALLYHAWK_FIXTURES "/cooperative_2.log",
                "game/RSResults0-20000101-000000-0001.claimed");  // waiting in the queue
  fs::copy_file(TALLYHAWK_FIXTURES "/adversarial_4.log", "game/RSResults0.log");
  fs::last_write_time("game/RSResults0.log",  // the game is done with it
                      fs::file_time_type::clock::now() - std::chrono::seconds(10));
}

// Both stats files, as one text.
std::string Stats_Files() {
  return Read_File("stats.log") + "|" +
         (fs::exists("coop_stats.log") ? Read_File("coop_stats.log") : "none");
}

class CrashInjectionTest : public ::testing::TestWithParam<FaultyFileSystem::Fault> {};

// The stats file after the action (when `run_action`) and then a recorder pass, fault-free.
std::string Fault_Free(const Action& action, bool run_action, std::string* after_action = nullptr,
                       int* steps = nullptr) {
  testing::TempDir dir;
  Set_Up_Files();
  if (run_action) {
    FaultyFileSystem counting;
    action.run(counting);
    if (steps) *steps = counting.steps();
    if (after_action) *after_action = Read_File("stats.log");
  }
  Read_Results(Real_File_System(), "game", kDate);
  return Stats_Files();
}

TEST_P(CrashInjectionTest, EveryStepOfEveryWritingAction) {
  int injection_points = 0;
  for (const Action& action : kActions) {
    SCOPED_TRACE(action.name);
    std::string before, after;
    int steps = 0;
    {
      testing::TempDir dir;
      Set_Up_Files();
      before = Read_File("stats.log");
    }
    const std::string final_with_action = Fault_Free(action, true, &after, &steps);
    const std::string final_without_action = Fault_Free(action, false);
    ASSERT_GT(steps, 3);
    injection_points += steps;

    for (int fail_at = 1; fail_at <= steps; ++fail_at) {
      SCOPED_TRACE("fault at step " + std::to_string(fail_at));
      testing::TempDir dir;
      Set_Up_Files();
      FaultyFileSystem faulty(fail_at, GetParam());
      try {
        action.run(faulty);
        ADD_FAILURE() << "the fault did not stop the action";
      } catch (const testing::SimulatedCrash&) {
      } catch (const Error&) {
      }
      { const StatsLock lock(Real_File_System()); }  // what any other action sees first
      const std::string seen = Read_File("stats.log");
      EXPECT_TRUE(seen == before || seen == after) << "stats file torn";

      Read_Results(Real_File_System(), "game", kDate);  // the next pass
      EXPECT_EQ(Stats_Files(), seen == after ? final_with_action : final_without_action)
          << "a game was lost or counted twice";
      EXPECT_TRUE(fs::is_empty("game"));
      EXPECT_FALSE(fs::exists(kJournalFileName));
    }
  }
  std::cout << "[ injection points: " << injection_points << " ]\n";
}

INSTANTIATE_TEST_SUITE_P(Faults, CrashInjectionTest,
                         ::testing::Values(FaultyFileSystem::Fault::kCrash,
                                           FaultyFileSystem::Fault::kIoError),
                         [](const auto& info) {
                           return info.param == FaultyFileSystem::Fault::kCrash ? "Crash"
                                                                                : "IoError";
                         });

}  // namespace
}  // namespace tallyhawk
