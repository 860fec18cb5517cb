// Rebuild, backups and undo over a history that real recorder passes wrote: a rebuild after
// only merges gives the stats file byte for byte; an undo of any deletion, with games recorded
// after it, equals a run in which the deletion never happened; an undo is undone in turn; a
// backup that cannot be taken stops its action; an action that cannot be carried out keeps no
// backup and removes none; a game missing from the range of a rebuild or undo stops it.
#include "utilities/replay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "base/coding.h"
#include "base/error.h"
#include "recorder/read_results.h"
#include "stats/backups.h"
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
      // A rebuild reads the backups first, for the newest game they know of.
      if (std::string(action.name) != "rebuild") {
        EXPECT_EQ(text.rfind("No backup of \"stats.log\" could be taken before " +
                                 std::string(action.name) + ", so nothing was changed: ",
                             0),
                  0u)
            << text;
      }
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

// Game ids count both types: every id of the range is needed, whatever its type, and one that
// is missing or unreadable is named; allowed, it is passed over and named in the result.
TEST_F(ReplayTest, AGameMissingFromTheRangeStopsTheReplayUnlessAllowed) {
  const struct {
    const char* what;
    const char* action;  // "undo" of the deletion after game 3, or "rebuild"
    std::function<void(testing::MemoryEnv&)> damage;
    const char* error;  // part of the refusal
    const char* passed_over;
    std::size_t games;  // merged when allowed
  } cases[] = {
      {"an Adversarial game moved away", "undo",
       [](testing::MemoryEnv& env) { env.Remove(History_Path(env, 5)); },
       "Cannot undo to backup 1 of \"stats.log\": the games recorded after it must be merged "
       "again. Missing from the history: game 5. Nothing was changed.",
       "game 5", 2},
      {"a Cooperative game moved away", "undo",
       [](testing::MemoryEnv& env) { env.Remove(History_Path(env, 6)); },
       "Missing from the history: game 6.", "game 6", 3},
      {"the newest games moved away", "undo",
       [](testing::MemoryEnv& env) {
         env.Remove(History_Path(env, 6));
         env.Remove(History_Path(env, 7));
       },
       "Missing from the history: games 6-7.", "games 6-7", 2},
      {"a damaged entry", "undo",
       [](testing::MemoryEnv& env) { env.Write_File(History_Path(env, 4), "junk"); },
       "again. The history entry \"Tallyhawk.history/00000004.game\" is damaged. Nothing", "game 4",
       2},
      {"a game in the middle moved away", "rebuild",
       [](testing::MemoryEnv& env) { env.Remove(History_Path(env, 2)); },
       "Cannot rebuild \"stats.log\": it needs every game from game 1 on. Missing from the "
       "history: game 2.",
       "game 2", 5},
      {"a hint far beyond the entries", "rebuild",
       [](testing::MemoryEnv& env) { env.Write_File(Last_Id_Path(env), "4000000000"); },
       "Missing from the history: games 8-4000000000.", "games 8-4000000000", 5},
      {"every game moved away", "rebuild",
       [](testing::MemoryEnv& env) {
         for (std::uint32_t id = 1; id <= 7; ++id) env.Remove(History_Path(env, id));
       },
       "Missing from the history: games 1-7.", "games 1-7", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    Record(0, 3);
    Delete_Player(env_, "stats.log", "Hawk");
    Record(3, kGames.size());
    c.damage(env_);
    const std::string before = env_.Read_File("stats.log");
    const std::size_t backups = List_Backups(env_, "stats.log").size();
    const auto run = [&](const ReplayOptions& options) {
      if (std::string(c.action) == "undo") {
        const Undone undone = Undo_Backup(env_, "Adversarial", 1, options);
        return std::pair{undone.passed_over, undone.games};
      }
      const Rebuilt rebuilt = Rebuild_Stats_File(env_, "Adversarial", options);
      return std::pair{rebuilt.passed_over, rebuilt.games};
    };
    try {
      run({});
      ADD_FAILURE() << "done with games missing";
    } catch (const Error& error) {
      EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find("--allow-missing"), std::string::npos);
    }
    EXPECT_EQ(env_.Read_File("stats.log"), before);
    EXPECT_EQ(List_Backups(env_, "stats.log").size(), backups);
    const auto [passed_over, games] = run({.allow_missing = true});
    EXPECT_EQ(Games_Text(passed_over), c.passed_over);
    EXPECT_EQ(games, c.games);
  }
}

// The oldest entries may be moved away: a rebuild then starts at the oldest kept and says so.
TEST_F(ReplayTest, RebuildStartsAtTheOldestEntryKept) {
  Record(0, kGames.size());
  env_.Remove(History_Path(env_, 1));
  env_.Remove(History_Path(env_, 2));
  const Rebuilt rebuilt = Rebuild_Stats_File(env_, "Adversarial");
  EXPECT_EQ(rebuilt.first_id, 3u);
  EXPECT_EQ(rebuilt.games, 4u);
  EXPECT_TRUE(rebuilt.passed_over.empty());
  EXPECT_EQ(Games_Text({{1, 1}, {3, 5}, {9, 9}, {11, 12}}), "games 1, 3-5, 9, 11-12");
}

// An action that cannot be carried out is refused before its backup: the backups stay exactly
// as they were, none added and none of the kept 20 removed, whatever is tried how often.
TEST_F(ReplayTest, AnActionThatCannotBeCarriedOutKeepsAndRemovesNoBackup) {
  const Deletion actions[] = {
      kDeletions[0],
      kDeletions[1],
      kDeletions[2],
      {"rebuild", [](Env& env) { Rebuild_Stats_File(env, "Adversarial"); }},
      {"undo", [](Env& env) { Undo_Backup(env, "Adversarial", 1); }},
      {"undo of the oldest", [](Env& env) { Undo_Backup(env, "Adversarial", kBackupsKept); }},
  };
  const struct {
    const char* what;
    std::function<void(testing::MemoryEnv&)> make;
    const char* error;
    bool in_place_too;  // Delete Player, which writes in place, is refused as well
  } causes[] = {
      {"read-only", [](testing::MemoryEnv& env) { env.Set_Mode("stats.log", 0444); },
       "\"stats.log\": Permission denied", true},
      {"hard links", [](testing::MemoryEnv& env) { env.Make_Hard_Link("stats.log", "copy.log"); },
       "\"stats.log\" has other names", false},
  };
  Record(0, 1);
  for (std::size_t i = 0; i < kBackupsKept; ++i) {
    Delete_Player(env_, "stats.log", i % 2 == 0 ? "Hawk" : "Solo");
    Record(0, 1);
  }
  const auto paths = [&] {
    std::vector<std::string> paths;
    for (const Backup& backup : List_Backups(env_, "stats.log")) paths.push_back(backup.path);
    return paths;
  };
  const std::vector<std::string> kept = paths();
  ASSERT_EQ(kept.size(), kBackupsKept);
  for (const auto& cause : causes) {
    cause.make(env_);
    const std::string before = env_.Read_File("stats.log");
    for (const Deletion& action : actions) {
      if (&action == &actions[1] && !cause.in_place_too) continue;
      SCOPED_TRACE(std::string(cause.what) + ", " + action.name);
      for (int attempt = 0; attempt < 2; ++attempt) {
        try {
          action.run(env_);
          ADD_FAILURE() << "carried out";
        } catch (const IoError& error) {
          EXPECT_NE(std::string(error.what()).find(cause.error), std::string::npos) << error.what();
        }
      }
      EXPECT_EQ(env_.Read_File("stats.log"), before);
      EXPECT_EQ(paths(), kept);
      EXPECT_FALSE(env_.Exists("work.dat"));
    }
    env_.Set_Mode("stats.log", 0644);
    env_.Remove("copy.log");
  }
  // Carried out, the undo of the oldest keeps the backup it put back beside the newest 20.
  Undo_Backup(env_, "Adversarial", kBackupsKept);
  const std::vector<std::string> after = paths();
  ASSERT_EQ(after.size(), kBackupsKept + 1);
  EXPECT_EQ(after.back(), kept.back());
  // The next action removes it, and the oldest beyond 20.
  Delete_Player(env_, "stats.log", "Hawk");
  EXPECT_EQ(paths().size(), kBackupsKept);
}

// A backup keeps the stats file's permission bits and the undo gives them back; a backup made
// before it kept them is still read and put back.
TEST_F(ReplayTest, BackupAndUndoKeepTheFilesMode) {
  Record(0, 3);
  env_.Set_Mode("stats.log", 0640);
  const std::string before = env_.Read_File("stats.log");
  Delete_Stats_File(env_, "stats.log");
  EXPECT_EQ(List_Backups(env_, "stats.log").at(0).mode, 0640u);
  Undo_Backup(env_, "Adversarial", 1);
  EXPECT_EQ(env_.Read_File("stats.log"), before);
  EXPECT_EQ(env_.Inspect("stats.log").mode, 0640u);

  // An older backup: its header ends after the size.
  std::string header;
  Put_Text(header, "delete-file");
  Put_U64(header, 1000);
  Put_U32(header, 3);
  Put_U32(header, 1);
  Put_U64(header, before.size());
  std::string old = "THB1";
  Put_U32(old, static_cast<std::uint32_t>(header.size()));
  env_.Write_File("Tallyhawk.backups/stats.log.00000009.backup", old + header + before);
  env_.Write_File("stats.log", "");
  const Undone undone = Undo_Backup(env_, "Adversarial", 1);
  EXPECT_EQ(undone.backup.mode, std::nullopt);
  EXPECT_EQ(undone.backup.action, "delete-file");
  EXPECT_EQ(env_.Read_File("stats.log"), before);
  EXPECT_EQ(env_.Inspect("stats.log").mode, 0640u) << "the present file's";
}

// Delete Player Stats File refuses what every other action refuses.
TEST_F(ReplayTest, DeleteStatsFileRefusesAReadOnlyFile) {
  Record(0, 1);
  env_.Set_Mode("stats.log", 0444);
  const std::string before = env_.Read_File("stats.log");
  EXPECT_THROW(Delete_Stats_File(env_, "stats.log"), IoError);
  EXPECT_EQ(env_.Read_File("stats.log"), before);
  EXPECT_TRUE(List_Backups(env_, "stats.log").empty());
}

// Putting back "no file" removes the present file, and says so when that fails; the backup it
// took is removed again.
TEST_F(ReplayTest, AFileThatCannotBeRemovedFailsTheUndoAndTheRebuild) {
  const struct {
    const char* what;
    std::function<void(Env&)> run;
    std::size_t backups;  // of coop_stats.log before
  } cases[] = {
      {"undo to no file", [](Env& env) { Undo_Backup(env, "Cooperative", 1); }, 1},
      {"rebuild without games", [](Env& env) { Rebuild_Stats_File(env, "Cooperative"); }, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    Record(0, 1);
    Rebuild_Stats_File(env_, "Cooperative");  // a backup of no file
    env_.Write_File("coop_stats.log", env_.Read_File("stats.log"));
    env_.Set_Mode(".", 0555);
    try {
      c.run(env_);
      ADD_FAILURE() << "reported done";
    } catch (const IoError& error) {
      EXPECT_STREQ(error.what(),
                   "\"coop_stats.log\" could not be deleted (the folder it is in may not allow "
                   "it); it is still there.");
    }
    env_.Set_Mode(".", 0755);
    EXPECT_EQ(env_.Read_File("coop_stats.log"), env_.Read_File("stats.log"));
    EXPECT_EQ(List_Backups(env_, "coop_stats.log").size(), c.backups);
  }
}

// A damaged backup is listed as damaged in its place; the others are undone as ever.
TEST_F(ReplayTest, ADamagedBackupIsNamedAndTheOthersStillServe) {
  Record(0, 3);
  Delete_Player(env_, "stats.log", "Solo");
  const std::string with_hawk = env_.Read_File("stats.log");
  Delete_Player(env_, "stats.log", "Hawk");
  const std::string oldest = "Tallyhawk.backups/stats.log.00000001.backup";
  env_.Write_File(oldest, "THB1junk");
  const std::vector<Backup> backups = List_Backups(env_, "stats.log");
  ASSERT_EQ(backups.size(), 2u);
  EXPECT_EQ(backups[0].damage, "");
  EXPECT_EQ(backups[1].damage, "The backup \"" + oldest + "\" is damaged");
  try {
    Undo_Backup(env_, "Adversarial", 2);
    ADD_FAILURE() << "a damaged backup was put back";
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(),
                 ("The backup \"" + oldest + "\" is damaged; nothing was changed.").c_str());
  }
  EXPECT_EQ(Undo_Backup(env_, "Adversarial", 1).backup.action, "delete-player");
  EXPECT_EQ(env_.Read_File("stats.log"), with_hawk);
}

}  // namespace
}  // namespace tallyhawk
