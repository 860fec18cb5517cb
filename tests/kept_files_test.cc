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

// Each name is tried four ways: bare, by its absolute path, up through the parent directory and
// back, and under "sub/". The test writes none of these files, so the answer has to come from the
// path, not from a file being there.
TEST(KeptFilesTest, EveryFileTheProgramsKeep) {
  testing::MemoryEnv env;
  const std::string here = env.Working_Directory();
  // The last component of the working directory, so that "../" plus this name leads back to it.
  const std::string here_name = here.substr(here.rfind('/') + 1);
  for (const std::string& name :
       {std::string("stats.log"), std::string("coop_stats.log"), std::string(kWorkFileName),
        std::string(kJournalFileName), std::string(kSettingFileName),
        std::string(kSettingFileName) + ".new", std::string(kSettingsFileName),
        std::string(kLockFileName)}) {
    EXPECT_TRUE(Is_Kept_File(env, name)) << name;
    EXPECT_TRUE(Is_Kept_File(env, here + "/" + name)) << name;
    EXPECT_TRUE(Is_Kept_File(env, "../" + here_name + "/" + name)) << name;
    EXPECT_TRUE(Is_Kept_File(env, "sub/" + name)) << "another directory's, " << name;
  }
  EXPECT_FALSE(Is_Kept_File(env, "Stats_adver.html"));
  // The first two paths come from the history code itself, so moving those files without telling
  // the table fails here. The third covers a file inside the backup directory.
  for (const std::string& name : {History_Path(env, 1), Last_Id_Path(env),
                                  std::string(kBackupDirName) + "/stats.log.00000001.backup"}) {
    EXPECT_TRUE(Is_Kept_File(env, name)) << name;
  }
}

// Another Tallyhawk directory's kept files are as much kept as the working directory's: a name is
// refused wherever it lies, as given or reached through a link.
TEST(KeptFilesTest, KeptNamesInAnyDirectory) {
  // "link" is made in the working directory and leads to /other, which gives the cases a second
  // directory to reach by relative path, absolute path and link.
  testing::MemoryEnv env;
  env.Make_Directories("/other/Tallyhawk.history");
  env.Make_Symlink("/other", "link");
  const struct {
    const char* path;
    // The whole file name must match, whatever its case: "STATS.LOG" is kept, while
    // "stats.log.html" and "mystats.log" only contain a kept name.
    bool kept;
  } cases[] = {
      {"../other/stats.log", true},
      {"/other/coop_stats.log", true},
      {"sub/STATS.LOG", true},
      {"pages/Tallyhawk.ini", true},
      {"/other/Tallyhawk.history/page.html", true},
      {"/other/Tallyhawk.backups/x/page.html", true},
      {"link/Tallyhawk.history/page.html", true},
      {"/other/Tallyhawk.history", true},
      {"../other/stats.log.html", false},
      {"/other/page.html", false},
      {"Tallyhawk.inf.d/page.html", false},
      {"sub/mystats.log", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Is_Kept_File(env, c.path), c.kept) << c.path;
  // Nothing in the path as given is a kept name; only following the link shows the kept folder.
  env.Make_Symlink("/other/Tallyhawk.history", "history-here");
  EXPECT_TRUE(Is_Kept_File(env, "history-here/page.html")) << "a kept folder behind a link";
}

}  // namespace
}  // namespace tallyhawk
