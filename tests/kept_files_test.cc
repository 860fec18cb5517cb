// The table of kept files holds every file the programs keep, under the names the code uses.
#include "stats/kept_files.h"

#include <gtest/gtest.h>

#include "recorder/setting_file.h"
#include "stats/backups.h"
#include "stats/history.h"
#include "stats/merge_journal.h"
#include "stats/stats_file.h"
#include "stats/stats_lock.h"
#include "tests/support/temp_dir.h"
#include "utilities/report_settings.h"

namespace tallyhawk {
namespace {

TEST(KeptFilesTest, EveryFileTheProgramsKeep) {
  testing::TempDir dir;
  for (const std::string& name :
       {std::string("stats.log"), std::string("coop_stats.log"), std::string(kWorkFileName),
        std::string(kJournalFileName), std::string(kSettingFileName),
        std::string(kSettingsFileName), std::string(kLockFileName)}) {
    EXPECT_TRUE(Is_Kept_File(Default_Env(), name)) << name;
    EXPECT_TRUE(Is_Kept_File(Default_Env(), (dir.path() / name).string())) << name;
    EXPECT_TRUE(Is_Kept_File(Default_Env(), "../" + dir.path().filename().string() + "/" + name)) << name;
    EXPECT_FALSE(Is_Kept_File(Default_Env(), "sub/" + name)) << name;
  }
  EXPECT_FALSE(Is_Kept_File(Default_Env(), "Stats_adver.html"));
  for (const std::string& name : {History_Path(1), std::string(kHistoryDirName) + "/last",
                                  std::string(kBackupDirName) + "/stats.log.00000001.backup"}) {
    EXPECT_TRUE(Is_Kept_File(Default_Env(), name)) << name;
  }
}

}  // namespace
}  // namespace tallyhawk
