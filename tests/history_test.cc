// The history: what a recorder pass keeps of each game (a failed log's players before the failing
// block too), the game ids, which are never given twice, what never enters it, and entries that
// are damaged or were removed by hand.
#include "stats/history.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>

#include "base/error.h"
#include "recorder/read_results.h"
#include "recorder/results_log.h"
#include "stats/backups.h"
#include "stats/history_entries.h"
#include "stats/merge_journal.h"
#include "tests/support/memory_env.h"
#include "tests/support/result_log.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"
#include "utilities/maintenance.h"
#include "utilities/replay.h"

namespace tallyhawk {
namespace {

using testing::MemoryEnv;
using testing::Read_File;
using testing::Result_Log;

class HistoryTest : public ::testing::Test {
 protected:
  HistoryTest() { env_.Make_Directories("game"); }

  // Empties the working directory but for an empty game directory.
  void Fresh() {
    env_.Remove_All(".");
    env_.Make_Directories("game");
  }
  // Puts `log` (unless empty) in the game directory, finished, and runs one pass; the errors it
  // met.
  std::string Record(const std::string& log) {
    if (!log.empty()) {
      env_.Write_File("game/RSResults0.log", log);
      env_.Set_Modified("game/RSResults0.log",  // the game is done with it
                        env_.Now() - std::chrono::seconds(10));
    }
    std::string errors;
    for (const std::string& error :
         Read_Results(env_, "game", {.date_text = "12/16/2026 and more"}).errors)
      errors += error + "\n";
    return errors;
  }
  std::vector<std::uint32_t> Ids(std::string_view type, std::uint32_t after = 0) {
    std::vector<std::uint32_t> ids;
    for (const HistoryGame& game : Read_History(env_, type, after).games)
      ids.push_back(game.game_id);
    return ids;
  }

  // One pass (with the fault armed, if any) fails with a text holding `error`, leaving the
  // players recorded or not; once the history is a folder again, the next pass leaves the game
  // in the stats file once and in the history once.
  void Expect_Error_Then_Recover(const std::string& error, bool recorded) {
    const std::string recorded_once = Recorded_Once();
    const std::string errors = Record(adversarial_);
    EXPECT_NE(errors.find(error), std::string::npos) << errors;
    EXPECT_EQ(env_.Exists("stats.log"), recorded);
    EXPECT_EQ(env_.Exists(kJournalFileName), recorded);
    env_.Restart();
    if (env_.Inspect(kHistoryDirName).kind != EntryKind::kDirectory) {
      env_.Remove_All(kHistoryDirName);
    }
    EXPECT_EQ(Record(""), "") << "the next pass, no new log";
    EXPECT_EQ(env_.Read_File("stats.log"), recorded_once);
    EXPECT_EQ(Ids("Adversarial"), (std::vector<std::uint32_t>{1}));
    EXPECT_TRUE(env_.Tree("game").empty());
    EXPECT_FALSE(env_.Exists(kJournalFileName));
  }
  // The stats file of the fixture game recorded once.
  std::string Recorded_Once() {
    MemoryEnv env;
    env.Write_File("game/RSResults0.log", adversarial_);
    env.Set_Modified("game/RSResults0.log", env.Now() - std::chrono::seconds(10));
    Read_Results(env, "game", {.date_text = "12/16/2026 and more"});
    return env.Read_File("stats.log");
  }

  MemoryEnv env_;
  const std::string adversarial_ = Read_File(TALLYHAWK_FIXTURES "/adversarial_4.log");
  const std::string cooperative_ = Read_File(TALLYHAWK_FIXTURES "/cooperative_2.log");
};

TEST_F(HistoryTest, APassKeepsTheGameWhole) {
  EXPECT_EQ(Record(adversarial_), "");
  const std::vector<HistoryGame> games = Read_History(env_, "Adversarial").games;
  ASSERT_EQ(games.size(), 1u);
  const HistoryGame& game = games[0];
  const ResultsLog parsed = Parse_Results_Log(adversarial_, "12/16/2026");
  EXPECT_EQ(game.game_id, 1u);
  EXPECT_EQ(game.recorded, std::chrono::system_clock::to_time_t(env_.Now()));
  EXPECT_EQ(game.game_type, "Adversarial");
  EXPECT_EQ(game.date_text, "12/16/2026") << "the date the merge wrote, cut to 10";
  EXPECT_EQ(game.players, parsed.players);
  EXPECT_EQ(game.statuses, (std::vector<std::string>{"2", "1", "3", "0"}));
  EXPECT_EQ(game.log, adversarial_) << "the log's bytes, unchanged";
  EXPECT_TRUE(env_.Tree("game").empty()) << "the game directory is left as before";
  EXPECT_FALSE(env_.Exists(kJournalFileName));
  EXPECT_TRUE(env_.Exists(History_Path(env_, 1)));
}

TEST_F(HistoryTest, GameIdsCountBothTypesInRecordingOrder) {
  Record(adversarial_);
  Record(cooperative_);
  Record(adversarial_);
  EXPECT_EQ(Ids("Adversarial"), (std::vector<std::uint32_t>{1, 3}));
  EXPECT_EQ(Ids("Cooperative"), (std::vector<std::uint32_t>{2}));
  EXPECT_EQ(Ids("Adversarial", 1), (std::vector<std::uint32_t>{3}));
  EXPECT_EQ(Ids("Deathmatch"), (std::vector<std::uint32_t>{}));
  EXPECT_EQ(History_Path(env_, 3), "Tallyhawk.history/00000003.game");
}

TEST_F(HistoryTest, EveryLogOfAKnownTypeEntersIt) {
  const struct {
    const char* what;
    std::string log;
    bool enters;
    std::uint32_t players;  // in the history
    std::string failure;
  } cases[] = {
      {"a log that fails part-way, with the players before the failing block",
       Read_File(TALLYHAWK_FIXTURES "/bad_kills.log"), true, 1,
       "'abc' is not a valid integer value"},
      {"a type that names no stats file", Result_Log("Deathmatch", {{"1", "A"}}), false, 0, ""},
      {"a log without players is a game of none", Read_File(TALLYHAWK_FIXTURES "/header_only.log"),
       true, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    Record(c.log);
    EXPECT_EQ(Next_Game_Id(env_), c.enters ? 2u : 1u);
    EXPECT_EQ(env_.Exists(History_Path(env_, 1)), c.enters);
    if (c.enters) {
      const HistoryGame game = Read_History(env_, "Adversarial").games.at(0);
      EXPECT_EQ(game.players.size(), c.players);
      EXPECT_EQ(game.failure, c.failure);
      EXPECT_EQ(game.log, c.log);
    }
  }
}

// The next game id is one above every id given before, whatever became of the hint or the
// entries: a hint that is lost, stale or damaged is corrected from the entries, and entries moved
// away keep their ids taken, by the hint or by the newest backup.
TEST_F(HistoryTest, NextGameIdIsAboveEveryIdGiven) {
  const auto remove_entries = [](MemoryEnv& env) {
    for (std::uint32_t id = 1; id <= 3; ++id) env.Remove_All(History_Path(env, id));
  };
  const struct {
    const char* what;
    std::function<void(MemoryEnv&)> change;
    std::uint32_t next;
  } cases[] = {
      {"as recorded", [](MemoryEnv&) {}, 4},
      {"hint gone", [](MemoryEnv& env) { env.Remove_All("Tallyhawk.history/last"); }, 4},
      {"hint stale (a crash before it was written)",
       [](MemoryEnv& env) { env.Write_File("Tallyhawk.history/last", "1"); }, 4},
      {"hint damaged", [](MemoryEnv& env) { env.Write_File("Tallyhawk.history/last", "x"); }, 4},
      {"hint beyond the entries (the newer ones moved away)",
       [](MemoryEnv& env) { env.Write_File("Tallyhawk.history/last", "9"); }, 10},
      {"every entry moved away, the hint kept", remove_entries, 4},
      {"oldest entries removed by hand, hint gone",
       [](MemoryEnv& env) {
         env.Remove_All(History_Path(env, 1));
         env.Remove_All(History_Path(env, 2));
         env.Remove_All("Tallyhawk.history/last");
       },
       4},
      {"the whole history moved away after a backup",
       [](MemoryEnv& env) {
         Change_With_Backup(env, "coop_stats.log", kDeleteFileAction, ChangeStep::kAtomic,
                            [](const std::function<void()>& take_backup) { take_backup(); });
         env.Remove_All(kHistoryDirName);
       },
       4},
      {"the whole history moved away after backups, the newest one damaged",
       [](MemoryEnv& env) {
         for (int i = 0; i < 2; ++i) {
           Change_With_Backup(env, "coop_stats.log", kDeleteFileAction, ChangeStep::kAtomic,
                              [](const std::function<void()>& take_backup) { take_backup(); });
         }
         env.Write_File(List_Backups(env, "coop_stats.log").front().path, "damaged");
         env.Remove_All(kHistoryDirName);
       },
       4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    for (int i = 0; i < 3; ++i) Record(adversarial_);
    c.change(env_);
    EXPECT_EQ(Next_Game_Id(env_), c.next);
    Record(cooperative_);
    EXPECT_EQ(Ids("Cooperative"), (std::vector<std::uint32_t>{c.next}));
  }
}

// Whatever step of writing the hint a crash or a failing disk stops, the hint is the old id or
// the new one, never less.
// Each backup notes an id at least that of the backups before it: the id of a game to record
// costs one backup read per stats file, however many backups are kept.
TEST_F(HistoryTest, NextGameIdReadsTheNewestBackupOnly) {
  Record(adversarial_);
  for (int i = 0; i < 5; ++i) {
    Change_With_Backup(env_, "stats.log", kDeleteFileAction, ChangeStep::kAtomic,
                       [](const std::function<void()>& take_backup) { take_backup(); });
  }
  env_.Fail_At(0);
  EXPECT_EQ(Next_Game_Id(env_), 2u);
  const std::vector<std::string>& steps = env_.step_log();
  EXPECT_EQ(std::count_if(steps.begin(), steps.end(),
                          [](const std::string& step) {
                            return step.starts_with("open Tallyhawk.backups/");
                          }),
            1);
}

TEST_F(HistoryTest, TheHintNeverGoesBackwards) {
  env_.Write_File(Last_Id_Path(env_), "4");
  env_.Fail_At(0);
  Note_Last_Game_Id(env_, 5);
  const int steps = env_.steps();
  for (const MemoryEnv::Fault fault : {MemoryEnv::Fault::kCrash, MemoryEnv::Fault::kIoError}) {
    for (int fail_at = 1; fail_at <= steps; ++fail_at) {
      SCOPED_TRACE("fault at step " + std::to_string(fail_at));
      env_.Restart();
      env_.Write_File(Last_Id_Path(env_), "4");
      env_.Fail_At(fail_at, fault);
      try {
        Note_Last_Game_Id(env_, 5);
      } catch (const testing::SimulatedCrash&) {
      }
      env_.Restart();
      const std::string hint = env_.Read_File(Last_Id_Path(env_));
      EXPECT_TRUE(hint == "4" || hint == "5") << hint;
    }
  }
}

// An undo from a backup taken before entries were moved away merges again every game recorded
// after the backup: the new games did not take the ids of those moved away.
TEST_F(HistoryTest, UndoAfterEntriesWereMovedAwayMergesTheNewGames) {
  const auto five_games = [&] {
    MemoryEnv env;
    for (int i = 0; i < 5; ++i) {
      env.Write_File("game/RSResults0.log", adversarial_);
      env.Set_Modified("game/RSResults0.log", env.Now() - std::chrono::seconds(10));
      Read_Results(env, "game", {.date_text = "12/16/2026 and more"});
    }
    return env.Read_File("stats.log");
  }();
  for (int i = 0; i < 3; ++i) Record(adversarial_);
  Delete_Player(env_, "stats.log", "Hawkeye");
  for (std::uint32_t id = 1; id <= 3; ++id) env_.Remove_All(History_Path(env_, id));
  Record(adversarial_);
  Record(adversarial_);
  EXPECT_EQ(Ids("Adversarial"), (std::vector<std::uint32_t>{4, 5}));
  EXPECT_EQ(Undo_Backup(env_, "Adversarial", 1).games, 2u);
  EXPECT_EQ(env_.Read_File("stats.log"), five_games);
}

// The players merged from a log that failed part-way are in the history, so a rebuild gives the
// stats file byte for byte and an undo of an earlier deletion keeps them; `history` marks the
// game.
TEST_F(HistoryTest, AFailedLogsPlayersAreKeptForRebuildAndUndo) {
  const std::string failing = Read_File(TALLYHAWK_FIXTURES "/bad_kills.log");
  const std::string expected = [&] {
    MemoryEnv env;
    for (const std::string* log : {&adversarial_, &failing}) {
      env.Write_File("game/RSResults0.log", *log);
      env.Set_Modified("game/RSResults0.log", env.Now() - std::chrono::seconds(10));
      Read_Results(env, "game", {.date_text = "12/16/2026 and more"});
    }
    return env.Read_File("stats.log");
  }();

  Record(adversarial_);
  Delete_Player(env_, "stats.log", "Hawkeye");
  EXPECT_NE(Record(failing).find("'abc' is not a valid integer value"), std::string::npos);
  EXPECT_EQ(Undo_Backup(env_, "Adversarial", 1).games, 1u);
  EXPECT_EQ(env_.Read_File("stats.log"), expected) << "undo";

  Record(cooperative_);
  Record(adversarial_);
  const std::string recorded = env_.Read_File("stats.log");
  EXPECT_EQ(Rebuild_Stats_File(env_, "Adversarial").games, 3u);
  EXPECT_EQ(env_.Read_File("stats.log"), recorded) << "rebuild";

  const std::string time = "\t2026-12-16 12:00:00\t";
  EXPECT_EQ(testing::Run_Command(env_, {"history", "--type", "Adversarial"}).out,
            "1" + time + "4\n2" + time + "1\tfailed\n4" + time + "4\n");
  const std::string json =
      testing::Run_Command(env_, {"history", "--type", "Adversarial", "--json"}).out;
  EXPECT_NE(json.find("\"players\":1,\"failed\":\"'abc' is not a valid integer value\"}"),
            std::string::npos)
      << json;
}

TEST_F(HistoryTest, AHistoryThatCannotBeWrittenLosesNoGameAndCountsNoneTwice) {
  // Met when the pass plans: nothing merged, the game waits in the queue.
  env_.Write_File(kHistoryDirName, "a file where the folder belongs");
  Expect_Error_Then_Recover("and will be merged by a later pass", false);

  // Met when the entry written into it is renamed into place: the players are recorded, the
  // game waits in the journal, which the next action completes.
  Fresh();
  env_.Fail_At(0);
  Record(adversarial_);
  const std::vector<std::string> steps = env_.step_log();
  const auto rename = std::find_if(steps.begin(), steps.end(), [](const std::string& step) {
    return step.starts_with("rename Tallyhawk.history/") && step.ends_with(".game");
  });
  ASSERT_NE(rename, steps.end());
  Fresh();
  env_.Fail_At(static_cast<int>(rename - steps.begin()) + 1, MemoryEnv::Fault::kIoError);
  Expect_Error_Then_Recover(
      "The game is recorded; it waits in \"Tallyhawk.journal\" to enter the history", true);
}

// A damaged entry is reported by id and path and passed over; the others are still read, of
// either type, since its own type cannot be told.
TEST_F(HistoryTest, ADamagedEntryIsReportedAndTheOthersRead) {
  Record(adversarial_);
  Record(adversarial_);
  Record(adversarial_);
  const std::string entry = env_.Read_File(History_Path(env_, 2));
  for (const std::string& damaged : {entry.substr(0, entry.size() - 1), std::string("junk"),
                                     env_.Read_File(History_Path(env_, 1))}) {
    env_.Write_File(History_Path(env_, 2), damaged);
    for (const char* type : {"Adversarial", "Cooperative"}) {
      const HistoryRead read = Read_History(env_, type);
      ASSERT_EQ(read.unreadable.size(), 1u) << type;
      EXPECT_EQ(read.unreadable[0].game_id, 2u);
      EXPECT_EQ(read.unreadable[0].text,
                "The history entry \"" + History_Path(env_, 2) + "\" is damaged");
      EXPECT_EQ(read.ids, (std::vector<std::uint32_t>{1, 2, 3}));
    }
    EXPECT_EQ(Ids("Adversarial"), (std::vector<std::uint32_t>{1, 3}));
  }
  env_.Write_File("Tallyhawk.history/notes.txt", "other files are no entries");
  env_.Write_File(History_Path(env_, 2), entry);
  EXPECT_EQ(Ids("Adversarial"), (std::vector<std::uint32_t>{1, 2, 3}));
  EXPECT_TRUE(Read_History(env_, "Adversarial").unreadable.empty());
}

}  // namespace
}  // namespace tallyhawk
