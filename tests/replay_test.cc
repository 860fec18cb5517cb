// Rebuild, backups and undo over a history that real recorder passes wrote: a rebuild after
// only merges gives the stats file byte for byte; an undo of any deletion, with games recorded
// after it, equals a run in which the deletion never happened; an undo is undone in turn; a
// backup that cannot be taken stops its action.
#include "utilities/replay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "recorder/read_results.h"
#include "stats/backups.h"
#include "stats/error.h"
#include "stats/history.h"
#include "tests/support/memory_env.h"
#include "tests/support/result_log.h"
#include "tests/support/temp_dir.h"
#include "utilities/maintenance.h"

namespace tallyhawk {
namespace {

using testing::LogBlock;
using testing::Result_Log;

struct Game {
  const char* type;
  std::vector<LogBlock> blocks;
  const char* date = "12/16/2026";
};

// Games with repeated, empty, cut and case-differing names, both types, several dates.
const std::vector<Game> kGames = {
    {"Adversarial", {{"2", "Hawk", "3", "40", "100", "9"}, {"1", "Solo", "1", "10", "5", "1"}}},
    {"Cooperative", {{"1", "Hawk", "7", "70", "50", "2"}}},
    {"Adversarial",
     {{"3", "hawk", "0", "0", "1", "1"},
      {"1", "", "2", "20", "3", "3"},
      {"1", "Hawk", "5", "60", "80", "7"},
      {"1", "Hawk", "1", "30", "8", "2"}},
     "12/17/2026"},
    {"Adversarial", {}},
    {"Adversarial",
     {{"1", std::string(50, 'L') + "one", "4", "44", "40", "4"},
      {"2", std::string(50, 'L') + "two", "1", "11", "10", "1"}},
     "1/2/2027"},
    {"Cooperative", {{"2", "Solo", "0", "5", "6", "7"}, {"1", "Hawk", "2", "50", "20", "0"}}},
    {"Adversarial", {{"1", "Solo", "9", "90", "99", "0"}, {"0", "Late", "1", "1", "1", "1"}}},
};

class ReplayTest : public ::testing::Test {
 protected:
  ReplayTest() { env_.Make_Directories("game"); }

  // Empties the working directory but for an empty game directory.
  void Fresh() {
    env_.Remove_All(".");
    env_.Make_Directories("game");
  }
  void Record(const Game& game) {
    env_.Write_File("game/RSResults0.log", Result_Log(game.type, game.blocks));
    env_.Set_Modified("game/RSResults0.log",  // the game is done with it
                      env_.Now() - std::chrono::seconds(10));
    ASSERT_TRUE(Read_Results(env_, "game", {.date_text = game.date}).errors.empty());
    env_.Advance(std::chrono::seconds(1));
  }
  void Record(std::size_t first, std::size_t end) {
    for (std::size_t i = first; i < end; ++i) Record(kGames[i]);
  }

  testing::MemoryEnv env_;
};

TEST_F(ReplayTest, RebuildAfterOnlyMergesGivesTheFileByteForByte) {
  Record(0, kGames.size());
  for (const auto& [type, path] :
       {std::pair{"Adversarial", "stats.log"}, std::pair{"Cooperative", "coop_stats.log"}}) {
    const std::string recorded = env_.Read_File(path);
    const Rebuilt rebuilt = Rebuild_Stats_File(env_, type);
    EXPECT_EQ(env_.Read_File(path), recorded) << type;
    EXPECT_EQ(rebuilt.records * PlayerRecord::kSize, recorded.size());
    const std::vector<Backup> backups = List_Backups(env_, path);
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(backups[0].action, "rebuild");
    EXPECT_EQ(backups[0].size, recorded.size());
  }
  EXPECT_EQ(Rebuild_Stats_File(env_, "Adversarial").games, 5u);
}

TEST_F(ReplayTest, RebuildOfATypeWithoutGamesLeavesNoFileAndIsUndone) {
  Record(0, 1);
  env_.Write_File("coop_stats.log", env_.Read_File("stats.log"));  // written by no recorded game
  const std::string before = env_.Read_File("coop_stats.log");
  EXPECT_EQ(Rebuild_Stats_File(env_, "Cooperative").games, 0u);
  EXPECT_FALSE(env_.Exists("coop_stats.log"));
  const Undone undone = Undo_Backup(env_, "Cooperative", 1);
  EXPECT_EQ(undone.backup.action, "rebuild");
  EXPECT_EQ(env_.Read_File("coop_stats.log"), before);
}

struct Deletion {
  const char* name;
  std::function<void(Env&)> run;
};

const Deletion kDeletions[] = {
    {"delete-players",
     [](Env& env) {
       Delete_Players(env, "stats.log", DeleteCriterion::kGamesPlayed, "1", nullptr);
     }},
    {"delete-player", [](Env& env) { Delete_Player(env, "stats.log", "Hawk"); }},
    {"delete-file", [](Env& env) { Delete_Stats_File(env, "stats.log"); }},
};

TEST_F(ReplayTest, UndoOfADeletionWithGamesRecordedSinceEqualsNoDeletion) {
  const std::size_t split = 3;
  std::string never_deleted, never_deleted_coop;
  Record(0, kGames.size());
  never_deleted = env_.Read_File("stats.log");
  never_deleted_coop = env_.Read_File("coop_stats.log");
  for (const Deletion& deletion : kDeletions) {
    SCOPED_TRACE(deletion.name);
    Fresh();
    Record(0, split);
    const std::string before_deletion = env_.Read_File("stats.log");
    deletion.run(env_);
    ASSERT_NE(env_.Read_File("stats.log"), before_deletion) << "the deletion changed nothing";
    Record(split, kGames.size());
    const std::string deleted_and_recorded = env_.Read_File("stats.log");

    const Undone undone = Undo_Backup(env_, "Adversarial", 1);
    EXPECT_EQ(undone.backup.action, deletion.name);
    EXPECT_EQ(undone.games, 3u) << "the Adversarial games recorded since";
    EXPECT_EQ(env_.Read_File("stats.log"), never_deleted);
    EXPECT_EQ(env_.Read_File("coop_stats.log"), never_deleted_coop)
        << "the other type is untouched";

    // The undo is undone in turn: back to the deletion with the games recorded since.
    EXPECT_EQ(Undo_Backup(env_, "Adversarial", 1).backup.action, "undo");
    EXPECT_EQ(env_.Read_File("stats.log"), deleted_and_recorded);
    // And the first undo again, from further back.
    EXPECT_EQ(Undo_Backup(env_, "Adversarial", 3).backup.action, deletion.name);
    EXPECT_EQ(env_.Read_File("stats.log"), never_deleted);
    EXPECT_EQ(List_Backups(env_, "stats.log").size(), 4u);
  }
}

TEST_F(ReplayTest, BackupsAreListedNewestFirstAndTheNewestTwentyKept) {
  Record(0, 1);
  for (int i = 0; i < 23; ++i) {
    Delete_Player(env_, "stats.log", i % 2 == 0 ? "Hawk" : "Solo");
    Record(0, 1);
  }
  const std::vector<Backup> backups = List_Backups(env_, "stats.log");
  ASSERT_EQ(backups.size(), kBackupsKept);
  EXPECT_EQ(backups.front().path, "Tallyhawk.backups/stats.log.00000023.backup");
  EXPECT_EQ(backups.back().path, "Tallyhawk.backups/stats.log.00000004.backup");
  for (std::size_t i = 0; i + 1 < backups.size(); ++i) {
    EXPECT_GT(backups[i].last_game_id, backups[i + 1].last_game_id);
    EXPECT_GE(backups[i].taken, backups[i + 1].taken);
  }
  EXPECT_EQ(backups.front().action, "delete-player");
  EXPECT_EQ(backups.front().record_count(), 24u) << "each game adds the player blanked before";
  EXPECT_TRUE(List_Backups(env_, "coop_stats.log").empty());
}

TEST_F(ReplayTest, UndoWithoutThatBackupIsAClearError) {
  const struct {
    std::size_t backups;
    std::size_t number;
    const char* error;
  } cases[] = {
      {0, 1,
       "There is no backup of \"stats.log\" to undo: no Adversarial records were deleted, "
       "rebuilt or undone here"},
      {2, 3, "There is no backup 3 of \"stats.log\": backups 1 to 2 are kept"},
  };
  for (const auto& c : cases) {
    Fresh();
    Record(0, 1);
    for (std::size_t i = 0; i < c.backups; ++i) {
      Delete_Player(env_, "stats.log", "Solo");
      Record(0, 1);
    }
    const std::string before = env_.Read_File("stats.log");
    try {
      Undo_Backup(env_, "Adversarial", c.number);
      ADD_FAILURE() << "undone";
    } catch (const Error& error) {
      EXPECT_STREQ(error.what(), c.error);
    }
    EXPECT_EQ(env_.Read_File("stats.log"), before);
  }
}

TEST_F(ReplayTest, AnActionWhoseBackupCannotBeTakenDoesNotHappen) {
  const Deletion actions[] = {
      kDeletions[0],
      kDeletions[1],
      kDeletions[2],
      {"rebuild", [](Env& env) { Rebuild_Stats_File(env, "Adversarial"); }},
  };
  for (const Deletion& action : actions) {
    SCOPED_TRACE(action.name);
    Fresh();
    Record(0, 3);
    env_.Write_File("Tallyhawk.backups", "a file where the folder belongs");
    const std::string before = env_.Read_File("stats.log");
    try {
      action.run(env_);
      ADD_FAILURE() << "done without a backup";
    } catch (const IoError& error) {
      const std::string text = error.what();
      EXPECT_EQ(text.rfind("No backup of \"stats.log\" could be taken before " +
                               std::string(action.name) + ", so nothing was changed: ",
                           0),
                0u)
          << text;
      EXPECT_NE(text.find("Tallyhawk.backups"), std::string::npos) << text;
    }
    EXPECT_EQ(env_.Read_File("stats.log"), before);
  }
}

TEST_F(ReplayTest, ADryRunChangesNothing) {
  Record(0, 3);
  const std::string before = env_.Read_File("stats.log");
  const std::optional<DeletionPlan> plan =
      Plan_Delete_Players(env_, "stats.log", DeleteCriterion::kGamesPlayed, "1");
  ASSERT_TRUE(plan);
  EXPECT_EQ(testing::Names(plan->removed), (std::vector<std::string>{"Solo", "hawk", ""}));
  EXPECT_EQ(testing::Names(plan->kept), (std::vector<std::string>{"Hawk"}));
  EXPECT_EQ(env_.Read_File("stats.log"), before);
  EXPECT_FALSE(env_.Exists("Tallyhawk.backups"));
  env_.Remove_All("coop_stats.log");
  EXPECT_FALSE(Plan_Delete_Players(env_, "coop_stats.log", DeleteCriterion::kGamesPlayed, "1"));
}

}  // namespace
}  // namespace tallyhawk
