// A crash or a failing disk at any single step of the actions that write a stats file (a
// recorder pass, a ranking, the three deletions, rebuild, undo) never tears the file, every
// game is in both the stats file and the history or in neither, an action that went through
// has its backup, and the next recorder pass leaves every game counted exactly once. The
// recorder pass claims a new log and merges it after a game that waited in the queue from an
// earlier pass, so its walk covers every step of both.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>

#include "recorder/read_results.h"
#include "stats/backups.h"
#include "stats/error.h"
#include "stats/history.h"
#include "stats/merge_journal.h"
#include "stats/stats_file.h"
#include "stats/stats_lock.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/temp_dir.h"
#include "utilities/maintenance.h"
#include "utilities/ranking.h"
#include "utilities/replay.h"

namespace tallyhawk {
namespace {

namespace fs = std::filesystem;
using testing::FaultyFileSystem;
using testing::Make_Record;
using testing::Read_File;
using testing::Records_Bytes;
using testing::Write_File;

constexpr const char* kDate = "12/16/2026";

void Record_Fixture_Game() {
  fs::copy_file(TALLYHAWK_FIXTURES "/adversarial_4.log", "game/RSResults0.log");
  fs::last_write_time("game/RSResults0.log",  // the game is done with it
                      fs::file_time_type::clock::now() - std::chrono::seconds(10));
  Read_Results(Default_Env(), "game", {.date_text = kDate});
}

struct Action {
  const char* name;
  std::function<void(Env&)> run;
  bool backs_up = false;                  // takes a backup of the file it changes
  std::function<void()> prepare = [] {};  // what lies there before the action
};

const Action kActions[] = {
    {"recorder pass",
     [](Env& env) {
       const PassOutcome outcome = Read_Results(env, "game", {.date_text = kDate});
       if (!outcome.errors.empty()) throw Error(outcome.errors.front());
     }},
    {"ranking", [](Env& env) { Rank_Players(env, "stats.log", RankKey::kKills, nullptr); }},
    {"Delete Players",
     [](Env& env) {
       Delete_Players(env, "stats.log", DeleteCriterion::kGamesPlayed, "1", nullptr);
     },
     true},
    {"Delete Player", [](Env& env) { Delete_Player(env, "stats.log", "Hawkeye"); }, true},
    {"Delete Player Stats File", [](Env& env) { Delete_Stats_File(env, "stats.log"); }, true},
    {"rebuild", [](Env& env) { Rebuild_Stats_File(env, "Adversarial"); }, true,
     Record_Fixture_Game},
    {"undo", [](Env& env) { Undo_Backup(env, "Adversarial", 1); }, true,
     [] {
       Delete_Player(Default_Env(), "stats.log", "Solo");
       Record_Fixture_Game();
     }},
};

// A stats file, what the action needs, and a result log waiting in the game directory.
void Set_Up_Files(const Action& action) {
  fs::create_directory("game");
  Write_File("stats.log",
             Records_Bytes({Make_Record("Hawkeye", 10, 4, 3, 120), Make_Record("Solo", 1, 0, 1, 5),
                            Make_Record("Other", 1, 0, 2, 5)}));
  action.prepare();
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

// The games of the history.
std::size_t History_Games() { return Read_History(Default_Env(), "Adversarial").size(); }

// The file that the newest backup holds; "-" when there is none.
std::string Newest_Backup(std::size_t backups_before) {
  const std::vector<Backup> backups = List_Backups(Default_Env(), "stats.log");
  if (backups.size() == backups_before) return "-";
  const auto records = Read_Backup_Records(Default_Env(), backups.front());
  return records ? Records_Bytes(*records) : "";
}

class CrashInjectionTest : public ::testing::TestWithParam<FaultyFileSystem::Fault> {};

// The stats file after the action (when `run_action`) and then a recorder pass, fault-free.
std::string Fault_Free(const Action& action, bool run_action, std::string* after_action = nullptr,
                       int* steps = nullptr) {
  testing::TempDir dir;
  Set_Up_Files(action);
  if (run_action) {
    FaultyFileSystem counting;
    action.run(counting);
    if (steps) *steps = counting.steps();
    if (after_action) *after_action = Read_File("stats.log");
  }
  Read_Results(Default_Env(), "game", {.date_text = kDate});
  return Stats_Files();
}

TEST_P(CrashInjectionTest, EveryStepOfEveryWritingAction) {
  int injection_points = 0;
  for (const Action& action : kActions) {
    SCOPED_TRACE(action.name);
    std::string before, after;
    std::size_t games_before = 0, backups_before = 0;
    int steps = 0;
    {
      testing::TempDir dir;
      Set_Up_Files(action);
      before = Read_File("stats.log");
      games_before = History_Games();
      backups_before = List_Backups(Default_Env(), "stats.log").size();
    }
    const std::string final_with_action = Fault_Free(action, true, &after, &steps);
    const std::string final_without_action = Fault_Free(action, false);
    ASSERT_GT(steps, 3);
    injection_points += steps;

    for (int fail_at = 1; fail_at <= steps; ++fail_at) {
      SCOPED_TRACE("fault at step " + std::to_string(fail_at));
      testing::TempDir dir;
      Set_Up_Files(action);
      FaultyFileSystem faulty(fail_at, GetParam());
      try {
        action.run(faulty);
        // Only the history's hint of the newest game id may fail unheeded: the entries are the
        // truth, and the next pass reads them.
        const std::vector<std::string>& steps_done = faulty.step_log();
        const bool hint =
            steps_done[fail_at - 1] == "open Tallyhawk.history/last" ||
            (fail_at >= 2 && steps_done[fail_at - 2] == "open Tallyhawk.history/last");
        EXPECT_TRUE(hint) << "the fault did not stop the action: " << steps_done[fail_at - 1];
      } catch (const testing::SimulatedCrash&) {
      } catch (const Error&) {
      }
      {  // what any other action sees first
        const StatsLock lock(Default_Env());
        Complete_Interrupted_Merge(Default_Env(), lock);
      }
      const std::string seen = Read_File("stats.log");
      EXPECT_TRUE(seen == before || seen == after) << "stats file torn";
      const bool recorded = &action == &kActions[0] && seen == after;
      EXPECT_EQ(History_Games(), games_before + (recorded ? 1 : 0))
          << "a game is in the stats file but not in the history, or the other way round";
      if (action.backs_up && seen == after && seen != before) {
        EXPECT_EQ(Newest_Backup(backups_before), before) << "done without its backup";
      }

      Read_Results(Default_Env(), "game", {.date_text = kDate});  // the next pass
      EXPECT_EQ(Stats_Files(), seen == after ? final_with_action : final_without_action)
          << "a game was lost or counted twice";
      EXPECT_EQ(History_Games(), games_before + 1);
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
