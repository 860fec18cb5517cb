// A crash, a failing disk or a power cut at any single step of the actions that write a stats
// file (a recorder pass, a ranking, the three deletions, rebuild, undo, an import, adding an
// alias), or a power cut just after one of them ends, never tears the file, every game is in both
// the stats file and the history or in neither, an action that went through has its backup and one
// that failed keeps none, and the next recorder pass leaves every game counted exactly once. The
// recorder pass claims a new log and merges it after two games that waited in the queue from an
// earlier pass, one of them a log that fails part-way, whose players before the failing block enter
// the history as it is kept aside, so its walk covers every step of all three. The files are kept
// in memory, where a crash leaves what a crashed process leaves on disk and a power cut what a disk
// keeps of what was not synced: written bytes lost, kept or torn, and the changes of a directory's
// names undone or kept.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <regex>
#include <set>

#include "base/error.h"
#include "recorder/read_results.h"
#include "stats/alias_file.h"
#include "stats/backups.h"
#include "stats/game_type.h"
#include "stats/history.h"
#include "stats/history_entries.h"
#include "stats/merge.h"
#include "stats/merge_journal.h"
#include "stats/stats_file.h"
#include "stats/stats_lock.h"
#include "tests/support/memory_env.h"
#include "tests/support/result_log.h"
#include "tests/support/temp_dir.h"
#include "utilities/import_history.h"
#include "utilities/maintenance.h"
#include "utilities/name_aliases.h"
#include "utilities/ranking.h"
#include "utilities/replay.h"

namespace tallyhawk {
namespace {

using testing::Make_Record;
using testing::MemoryEnv;
using testing::Records_Bytes;

constexpr const char* kDate = "12/16/2026";

// Puts the fixture log `name` into the game directory as `path`, finished.
void Put_Log(MemoryEnv& env, const char* name, const std::string& path) {
  env.Write_File(path, testing::Read_File(std::string(TALLYHAWK_FIXTURES "/") + name));
  env.Set_Modified(path, env.Now() - std::chrono::seconds(10));  // the game is done with it
}

void Record_Fixture_Game(MemoryEnv& env) {
  Put_Log(env, "adversarial_4.log", "game/RSResults0.log");
  Read_Results(env, "game", {.date_text = kDate});
}

struct Action {
  const char* name;
  std::function<void(Env&)> run;
  bool backs_up = false;  // takes a backup of the file it changes
  std::function<void(MemoryEnv&)> prepare = [](MemoryEnv&) {};  // what lies there before it
  // Writes in place: a failure after its backup may have changed the file, so the backup stays.
  bool in_place = false;
  // What the user does next when the action stopped part-way, as its error says.
  std::function<void(Env&)> resume = [](Env&) {};
};

// Hawkeye's figures counted to Solo, whose record takes Hawkeye's.
void Add_The_Alias(Env& env) { Add_Alias(env, "Adversarial", "Hawkeye", "Solo"); }

// The error of the log that fails part-way, which every pass that reads it meets.
bool Kept_Aside(const std::string& error) {
  return error.find("(the log was kept as \"game/RSResults0-failed-") != std::string::npos;
}

const Action kActions[] = {
    {"recorder pass",
     [](Env& env) {
       for (const std::string& error : Read_Results(env, "game", {.date_text = kDate}).errors)
         if (!Kept_Aside(error)) throw Error(error);
     }},
    {"ranking", [](Env& env) { Rank_Players(env, "stats.log", RankKey::kKills, nullptr); }},
    {"Delete Players",
     [](Env& env) {
       Delete_Players(env, "stats.log", DeleteCriterion::kGamesPlayed, "1", nullptr);
     },
     true},
    {"Delete Player", [](Env& env) { Delete_Player(env, "stats.log", "Hawkeye"); }, true,
     [](MemoryEnv&) {}, true},
    {"Delete Player Stats File", [](Env& env) { Delete_Stats_File(env, "stats.log"); }, true},
    {"rebuild", [](Env& env) { Rebuild_Stats_File(env, "Adversarial"); }, true,
     Record_Fixture_Game},
    {"undo", [](Env& env) { Undo_Backup(env, "Adversarial", 1); }, true,
     [](MemoryEnv& env) {
       Delete_Player(env, "stats.log", "Solo");
       Record_Fixture_Game(env);
     }},
    // Stopped after the aliases file, it has the alias and not the merge: adding it again merges.
    {"alias", Add_The_Alias, true, Record_Fixture_Game, false,
     [](Env& env) {
       if (!Read_Aliases(env, "Adversarial").empty()) Add_The_Alias(env);
     }},
};

// A stats file, what the action needs, and a result log waiting in the game directory.
void Set_Up_Files(MemoryEnv& env, const Action& action) {
  env.Make_Directories("game");
  env.Write_File("stats.log", Records_Bytes({Make_Record("Hawkeye", 10, 4, 3, 120),
                                             Make_Record("Solo", 1, 0, 1, 5),
                                             Make_Record("Other", 1, 0, 2, 5)}));
  // The failing log's player is known already, so the file is the same whichever Cooperative
  // game a failing disk lets the pass merge first.
  env.Write_File("coop_stats.log", Records_Bytes({Make_Record("Early", 1, 0, 1, 5)}));
  action.prepare(env);
  env.Write_File("game/RSResults0-20000101-000000-0001.claimed",  // waiting in the queue
                 testing::Result_Log("Cooperative", {{"1", "Early", "2", "40", "10", "1"},
                                                     {"1", "Broken", "abc", "1", "1", "1"}}));
  Put_Log(env, "cooperative_2.log", "game/RSResults0-20000101-000000-0002.claimed");
  Put_Log(env, "adversarial_4.log", "game/RSResults0.log");
  env.Sync_Everything();
}

// Whether the players of the Cooperative games in the history are the games that merges added
// to the Cooperative stats file, which nothing else changes: each game, failed part-way or
// whole, is in both or in neither.
bool Cooperative_Games_Match(Env& env) {
  std::size_t in_history = 0;
  for (const HistoryGame& game : Read_History(env, "Cooperative").games)
    in_history += game.players.size();
  std::string bytes;
  Read_Whole_File(env, "coop_stats.log", bytes);
  std::size_t in_file = 0;
  for (const PlayerRecord& record : testing::Parse_Records(bytes))
    in_file += static_cast<std::size_t>(record.games());
  return in_history + 1 == in_file;  // the record it started with had one game
}

// The game directory holds the failed log kept aside, and nothing else.
void Expect_Only_The_Kept_Log(Env& env) {
  const std::vector<std::string> left = env.List("game");
  ASSERT_EQ(left.size(), 1u);
  EXPECT_TRUE(left[0].starts_with("RSResults0-failed-")) << left[0];
}

// Both stats files, as one text.
std::string Stats_Files(MemoryEnv& env) {
  return env.Read_File("stats.log") + "|" +
         (env.Exists("coop_stats.log") ? env.Read_File("coop_stats.log") : "none");
}

// The games of the history.
std::size_t History_Games(Env& env) { return Read_History(env, "Adversarial").games.size(); }

// The file that the newest backup holds; "-" when there is none.
std::string Newest_Backup(Env& env, std::size_t backups_before) {
  const std::vector<Backup> backups = List_Backups(env, "stats.log");
  if (backups.size() <= backups_before) return "-";
  const auto records = Read_Backup_Records(env, backups.front());
  return records ? Records_Bytes(*records) : "";
}

struct FaultKind {
  const char* name;
  MemoryEnv::Fault fault;
  testing::PowerLoss loss = {};
};

using Data = testing::UnsyncedData;
using Names = testing::UnsyncedNames;
const FaultKind kFaultKinds[] = {
    {"Crash", MemoryEnv::Fault::kCrash},
    {"IoError", MemoryEnv::Fault::kIoError},
    {"PowerCutLosingUnsynced", MemoryEnv::Fault::kPowerCut, {Data::kLost, Names::kUndone}},
    {"PowerCutTearingUnsynced", MemoryEnv::Fault::kPowerCut, {Data::kTorn, Names::kUndone}},
    {"PowerCutUndoingNames", MemoryEnv::Fault::kPowerCut, {Data::kKept, Names::kUndone}},
    {"PowerCutUndoingNamesElsewhere",
     MemoryEnv::Fault::kPowerCut,
     {Data::kKept, Names::kUndoneElsewhere}},
    {"PowerCutLosingData", MemoryEnv::Fault::kPowerCut, {Data::kLost, Names::kKept}},
    {"PowerCutTearingData", MemoryEnv::Fault::kPowerCut, {Data::kTorn, Names::kKept}},
};

void PrintTo(const FaultKind& kind, std::ostream* out) { *out << kind.name; }

class CrashInjectionTest : public ::testing::TestWithParam<FaultKind> {};

// The stats file after the action (when `run_action`) and then a recorder pass, fault-free.
std::string Fault_Free(const Action& action, bool run_action, std::string* after_action = nullptr,
                       int* steps = nullptr) {
  MemoryEnv env;
  Set_Up_Files(env, action);
  if (run_action) {
    env.Fail_At(0);
    action.run(env);
    if (steps) *steps = env.steps();
    if (after_action) *after_action = env.Read_File("stats.log");
  }
  Read_Results(env, "game", {.date_text = kDate});
  return Stats_Files(env);
}

TEST_P(CrashInjectionTest, EveryStepOfEveryWritingAction) {
  int injection_points = 0;
  for (const Action& action : kActions) {
    SCOPED_TRACE(action.name);
    std::string before, after;
    std::size_t games_before = 0, backups_before = 0;
    int steps = 0;
    {
      MemoryEnv env;
      Set_Up_Files(env, action);
      before = env.Read_File("stats.log");
      games_before = History_Games(env);
      backups_before = List_Backups(env, "stats.log").size();
    }
    const std::string final_with_action = Fault_Free(action, true, &after, &steps);
    const std::string final_without_action = Fault_Free(action, false);
    ASSERT_GT(steps, 3);
    injection_points += steps;

    const FaultKind& kind = GetParam();
    const bool power_cut = kind.fault == MemoryEnv::Fault::kPowerCut;
    // A power cut also comes after the last step: what the action did must outlast it.
    for (int fail_at = 1; fail_at <= steps + (power_cut ? 1 : 0); ++fail_at) {
      SCOPED_TRACE("fault at step " + std::to_string(fail_at));
      MemoryEnv env;
      Set_Up_Files(env, action);
      env.Fail_At(fail_at, kind.fault, kind.loss);
      try {
        action.run(env);
        if (fail_at > steps) {
          env.Cut_Power(kind.loss);
          throw testing::SimulatedCrash{fail_at};
        }
        // Only what is derived from the history's entries may fail unheeded, the hint of the
        // newest game id and the index: the entries are the truth, and the next reader mends
        // them.
        const std::vector<std::string>& steps_done = env.step_log();
        const std::string& step = steps_done[fail_at - 1];
        std::size_t opened = fail_at - 1;  // the step that opened the file of a read or write
        while (opened > 0 && (steps_done[opened] == "read" || steps_done[opened] == "write"))
          --opened;
        const std::regex derived(
            R"((open|rename|remove) Tallyhawk\.history/(last|index)(\.new)?( .*)?)");
        EXPECT_TRUE(std::regex_match(steps_done[opened], derived))
            << "the fault did not stop the action: " << step;
      } catch (const testing::SimulatedCrash&) {
      } catch (const Error&) {
      }
      env.Restart();  // the next process, on the files as they were left
      {               // what any other action sees first
        const StatsLock lock(env);
        Complete_Interrupted_Merge(env, lock);
      }
      action.resume(env);
      const std::string seen = env.Read_File("stats.log");
      EXPECT_TRUE(seen == before || seen == after) << "stats file torn";
      const bool recorded = &action == &kActions[0] && seen == after;
      EXPECT_EQ(History_Games(env), games_before + (recorded ? 1 : 0))
          << "a game is in the stats file but not in the history, or the other way round";
      EXPECT_TRUE(Cooperative_Games_Match(env)) << "the same, in Cooperative";
      if (action.backs_up && seen == after && seen != before) {
        EXPECT_EQ(Newest_Backup(env, backups_before), before) << "done without its backup";
      }
      // A crash may leave the backup of an action it stopped; a failure takes it back.
      if (action.backs_up && !action.in_place && seen == before && seen != after &&
          kind.fault == MemoryEnv::Fault::kIoError) {
        EXPECT_EQ(Newest_Backup(env, backups_before), "-") << "a failed action kept its backup";
        EXPECT_EQ(env.List(kBackupDirName).size(), backups_before) << "a backup left half made";
      }

      Read_Results(env, "game", {.date_text = kDate});  // the next pass
      EXPECT_EQ(Stats_Files(env), seen == after ? final_with_action : final_without_action)
          << "a game was lost or counted twice";
      EXPECT_EQ(History_Games(env), games_before + 1);
      EXPECT_TRUE(Cooperative_Games_Match(env));
      Expect_Only_The_Kept_Log(env);
      EXPECT_FALSE(env.Exists(kJournalFileName));
    }
  }
  std::cout << "[ injection points: " << injection_points << " ]\n";
}

// An import of another recorder's history: two games to take, one game with the same log
// bytes as the one recorded here. Whatever step a fault strikes, each stats file is the merge
// of the games its history holds, no game is in the history twice, and the next import ends
// with every game exactly once.
void Set_Up_Import(MemoryEnv& env) {
  env.Make_Directories("/source/game");
  env.Change_Working_Directory("/source");
  Put_Log(env, "cooperative_2.log", "game/RSResults0.log");
  Read_Results(env, "game", {.date_text = kDate});
  Record_Fixture_Game(env);
  env.Write_File("game/RSResults0.log",
                 testing::Result_Log("Adversarial", {{"1", "Hawkeye", "4", "50", "20", "2"}}));
  env.Set_Modified("game/RSResults0.log", env.Now() - std::chrono::seconds(10));
  Read_Results(env, "game", {.date_text = kDate});
  env.Make_Directories("/here/game");
  env.Change_Working_Directory("/here");
  Record_Fixture_Game(env);  // the same log bytes as the source's second game
  env.Sync_Everything();
}

void Import_Source(Env& env) { Import_History(env, "/source/Tallyhawk.history"); }

// Whether the stats file of each type is the merge of the games of the type in the history.
bool Stats_Files_Are_The_History(MemoryEnv& env) {
  for (const GameTypeInfo& type : kGameTypes) {
    MergedRecords merged({}, {});
    for (const HistoryGame& game : Read_History(env, type.text).games)
      merged.Merge_Game(game.players);
    if (env.Read_File(std::string(type.stats_file)) != Records_Bytes(merged.records()))
      return false;
  }
  return true;
}

std::size_t Imported_Games(Env& env) {
  std::set<GameOrigin> origins;
  std::size_t imported = 0;
  for (const GameTypeInfo& type : kGameTypes) {
    for (const HistoryGame& game : Read_History(env, type.text).games) {
      if (!game.origin) continue;
      ++imported;
      origins.insert(*game.origin);
    }
  }
  EXPECT_EQ(origins.size(), imported) << "a game imported twice";
  return imported;
}

TEST_P(CrashInjectionTest, EveryStepOfAnImport) {
  int steps = 0;
  std::string final_files;
  {
    MemoryEnv env;
    Set_Up_Import(env);
    env.Fail_At(0);
    Import_Source(env);
    steps = env.steps();
    final_files = Stats_Files(env);
    ASSERT_EQ(Imported_Games(env), 2u);
  }
  const FaultKind& kind = GetParam();
  const bool power_cut = kind.fault == MemoryEnv::Fault::kPowerCut;
  for (int fail_at = 1; fail_at <= steps + (power_cut ? 1 : 0); ++fail_at) {
    SCOPED_TRACE("fault at step " + std::to_string(fail_at));
    MemoryEnv env;
    Set_Up_Import(env);
    env.Fail_At(fail_at, kind.fault, kind.loss);
    try {
      Import_Source(env);
      if (fail_at > steps) env.Cut_Power(kind.loss);
    } catch (const testing::SimulatedCrash&) {
    } catch (const Error&) {
    }
    env.Restart();
    {
      const StatsLock lock(env);
      Complete_Interrupted_Merge(env, lock);
    }
    EXPECT_TRUE(Stats_Files_Are_The_History(env)) << "a game in one and not the other";
    const std::size_t imported_before = Imported_Games(env);

    const Imported again = Import_History(env, "/source/Tallyhawk.history");
    EXPECT_EQ(again.imported, 2u - imported_before);
    EXPECT_EQ(again.imported + again.already_here, 3u);
    EXPECT_EQ(Stats_Files(env), final_files) << "a game was lost or counted twice";
    EXPECT_EQ(Imported_Games(env), 2u);
    EXPECT_FALSE(env.Exists(kJournalFileName));
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, CrashInjectionTest, ::testing::ValuesIn(kFaultKinds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tallyhawk
