// The rewrites of a stats file (a ranking, Delete Players) replace it through "work.dat" and a
// rename. What the file is stays: its permissions, owner and group; a file with other names
// (hard links), which the rename would part from it, is refused and left as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "base/error.h"
#include "stats/stats_file.h"
#include "tests/support/memory_env.h"
#include "tests/support/system.h"
#include "tests/support/temp_dir.h"
#include "utilities/maintenance.h"
#include "utilities/ranking.h"

namespace tallyhawk {
namespace {

namespace fs = std::filesystem;
using testing::Make_Record;
using testing::Read_File;
using testing::Records_Bytes;
using testing::Write_File;

struct Rewrite {
  const char* name;
  std::function<void(Env&)> run;
};

const Rewrite kRewrites[] = {
    {"ranking", [](Env& env) { Rank_Players(env, "stats.log", RankKey::kKills, {}); }},
    {"Delete Players",
     [](Env& env) { Delete_Players(env, "stats.log", DeleteCriterion::kGamesPlayed, "1", {}); }},
};

std::string Stored() {
  return Records_Bytes({Make_Record("one", 1, 0, 1, 0), Make_Record("two", 5, 0, 2, 0)});
}

struct stat Stat(const char* path) {
  struct stat st {};
  EXPECT_EQ(::stat(path, &st), 0) << path;
  return st;
}

TEST(StatsRewriteTest, KeepsPermissionsOwnerAndGroup) {
  if (testing::kWindows) GTEST_SKIP() << "Windows keeps no inode numbers, owners or mode bits";
  for (const Rewrite& rewrite : kRewrites) {
    for (const mode_t mode : {0600, 0444, 0640, 0604}) {
      SCOPED_TRACE(std::string(rewrite.name) + " mode " + std::to_string(mode));
      testing::TempDir dir;
      Write_File("stats.log", Stored());
      ASSERT_EQ(::chmod("stats.log", mode), 0);
      // Another owner and group than the process's, where it may give them (as root).
      const bool root = testing::Privileged();
      if (root) {
        ASSERT_EQ(testing::Change_Owner("stats.log", 4321, 5432), 0);
      }
      const struct stat before = Stat("stats.log");
      rewrite.run(Default_Env());
      const struct stat after = Stat("stats.log");
      EXPECT_NE(after.st_ino, before.st_ino) << "replaced by a rename";
      EXPECT_EQ(after.st_mode, before.st_mode);
      EXPECT_EQ(after.st_uid, before.st_uid);
      EXPECT_EQ(after.st_gid, before.st_gid);
      EXPECT_NE(Read_File("stats.log"), Stored());
      EXPECT_FALSE(fs::exists("work.dat"));
    }
  }
}

TEST(StatsRewriteTest, RefusesAFileWithOtherNames) {
  for (const Rewrite& rewrite : kRewrites) {
    SCOPED_TRACE(rewrite.name);
    testing::MemoryEnv env;
    env.Write_File("stats.log", Stored());
    env.Make_Hard_Link("stats.log", "copy.log");
    try {
      rewrite.run(env);
      ADD_FAILURE() << "a linked file was rewritten";
    } catch (const IoError& error) {
      EXPECT_TRUE(std::string(error.what()).starts_with("\"stats.log\" has other names"))
          << error.what();
    }
    EXPECT_EQ(env.Read_File("stats.log"), Stored());
    EXPECT_EQ(env.Inspect("stats.log").links, 2u);
    EXPECT_FALSE(env.Exists("work.dat"));
  }
}

// Whether there is a stats file is the core's answer: none is no error, a file of any length is
// one, and anything else standing under the name is an error, never taken for "none".
TEST(StatsFileExistsTest, AnswersWhetherThereIsAStatsFile) {
  const struct {
    const char* what;
    std::function<void()> make;
    const char* answer;  // "yes", "no" or "error"
  } cases[] = {
      {"nothing", [] {}, "no"},
      {"an empty file", [] { Write_File("stats.log", ""); }, "yes"},
      {"records", [] { Write_File("stats.log", Stored()); }, "yes"},
      {"a folder", [] { fs::create_directory("stats.log"); }, "error"},
  };
  for (const auto& c : cases) {
    testing::TempDir dir;
    c.make();
    std::string answer;
    try {
      answer = Stats_File_Exists(Default_Env(), "stats.log") ? "yes" : "no";
    } catch (const IoError&) {
      answer = "error";
    }
    EXPECT_EQ(answer, c.answer) << c.what;
  }
}

}  // namespace
}  // namespace tallyhawk
