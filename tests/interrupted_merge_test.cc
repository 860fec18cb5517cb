// Every action under the StatsLock completes a merge that a crash left half done before it does
// anything else: it sees the whole game, and its own writes are never overwritten afterwards by
// the journal's older images.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "recorder/read_results.h"
#include "stats/backups.h"
#include "stats/merge_journal.h"
#include "tests/support/run_cli.h"
#include "tests/support/temp_dir.h"
#include "utilities/maintenance.h"
#include "utilities/player_list.h"
#include "utilities/ranking.h"
#include "utilities/replay.h"

namespace tallyhawk {
namespace {

namespace fs = std::filesystem;
using testing::Make_Record;
using testing::Parse_Records;
using testing::Read_File;
using testing::Records_Bytes;
using testing::Run_Cli;
using testing::Write_File;

constexpr const char* kStats = "stats.log";

bool Has_Newcomer(const std::vector<PlayerRecord>& records) {
  for (const PlayerRecord& record : records)
    if (record.name() == "Newcomer") return true;
  return false;
}

// Whether the newest backup of the stats file holds the whole game.
bool Backup_Has_Newcomer() {
  const std::vector<Backup> backups = List_Backups(Default_Env(), kStats);
  if (backups.empty()) return false;
  return Has_Newcomer(
      Read_Backup_Records(Default_Env(), backups.front()).value_or(std::vector<PlayerRecord>{}));
}

struct Action {
  const char* name;
  // Runs the action; whether it saw the game's second player.
  std::function<bool(Env&)> saw_newcomer;
  std::function<void()> prepare = [] {};  // what lies there before the crash
};

const Action kActions[] = {
    {"list",
     [](Env& env) {
       const auto names = Read_Player_List(env, kStats)->names;
       return std::find(names.begin(), names.end(), "Newcomer") != names.end();
     }},
    {"ranking",
     [](Env& env) { return Has_Newcomer(*Rank_Players(env, kStats, RankKey::kKills, {})); }},
    {"Delete Player", [](Env& env) { return Delete_Player(env, kStats, "Newcomer") == 1; }},
    {"Delete Players plan",
     [](Env& env) {
       return Has_Newcomer(
           Plan_Delete_Players(env, kStats, DeleteCriterion::kGamesPlayed, "0")->kept);
     }},
    {"Delete Players",
     [](Env& env) {
       return Delete_Players(env, kStats, DeleteCriterion::kGamesPlayed, "0", {}).kept == 2;
     }},
    {"Delete Player Stats File",
     [](Env& env) { return Delete_Stats_File(env, kStats) && Backup_Has_Newcomer(); }},
    {"rebuild",
     [](Env& env) {
       Rebuild_Stats_File(env, "Adversarial");
       return Backup_Has_Newcomer();
     }},
    {"undo",
     [](Env& env) {
       Undo_Backup(env, "Adversarial", 1);
       return Backup_Has_Newcomer();
     },
     [] {  // a backup to undo
       Write_File(kStats, Records_Bytes({Make_Record("Hawk", 3, 1, 2, 0)}));
       Delete_Stats_File(Default_Env(), kStats);
     }},
    {"recorder pass",
     [](Env& env) {
       fs::create_directory("game");
       Read_Results(env, "game", {.date_text = "12/16/2026"});
       return Has_Newcomer(Parse_Records(Read_File(kStats)));
     }},
    {"history",
     [](Env&) {
       return Run_Cli({"history", "--type", "Adversarial"}).status == 0;
     }},
    {"backups",
     [](Env&) {
       return Run_Cli({"backups", "--type", "Adversarial"}).status == 0;
     }},
};

TEST(InterruptedMergeTest, EveryActionCompletesItFirst) {
  for (const Action& action : kActions) {
    SCOPED_TRACE(action.name);
    testing::TempDir dir;
    action.prepare();
    // The journal of a game of two players; the crash came after the first record was written.
    const PlayerRecord hawk = Make_Record("Hawk", 3, 1, 2, 0);
    const MergeJournal journal{
        kStats, {{0, hawk}, {1, Make_Record("Newcomer", 4, 0, 1, 0)}}, {}, std::nullopt};
    Write_File(kStats, Records_Bytes({hawk}));
    Write_File(kJournalFileName, Encode_Journal(journal));

    EXPECT_TRUE(action.saw_newcomer(Default_Env()));
    EXPECT_FALSE(fs::exists(kJournalFileName));
  }
}

}  // namespace
}  // namespace tallyhawk
