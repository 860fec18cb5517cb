// The table of kept files holds every file the programs keep, under the names the code uses.
#include "stats/kept_files.h"

#include <gtest/gtest.h>

#include "recorder/setting_file.h"
#include "stats/backups.h"
#include "stats/history.h"
#include "stats/merge_journal.h"
#include "stats/stats_file.h"
#include "stats/stats_lock.h"
#include "tests/support/memory_env.h"
#include "utilities/report_settings.h"

namespace tallyhawk {
namespace {

TEST(KeptFilesTest, EveryFileTheProgramsKeep) {
  testing::MemoryEnv env;
  const std::string here = env.Working_Directory();
  const std::string here_name = here.substr(here.rfind('/') + 1);
  for (const std::string& name :
       {std::string("stats.log"), std::string("coop_stats.log"), std::string(kWorkFileName),
        std::string(kJournalFileName), std::string(kSettingFileName),
        std::string(kSettingsFileName), std::string(kLockFileName)}) {
    EXPECT_TRUE(Is_Kept_File(env, name)) << name;
    EXPECT_TRUE(Is_Kept_File(env, here + "/" + name)) << name;
    EXPECT_TRUE(Is_Kept_File(env, "../" + here_name + "/" + name)) << name;
    EXPECT_FALSE(Is_Kept_File(env, "sub/" + name)) << name;
  }
  EXPECT_FALSE(Is_Kept_File(env, "Stats_adver.html"));
  for (const std::string& name : {History_Path(env, 1), Last_Id_Path(env),
                                  std::string(kBackupDirName) + "/stats.log.00000001.backup"}) {
    EXPECT_TRUE(Is_Kept_File(env, name)) << name;
  }
}

}  // namespace
}  // namespace tallyhawk
