/*
 * Makes real changes on disk and checks which of them wake a watch set on one file name in one
 * directory. Each test sets the watch before the change it is asked about, since what happened
 * earlier must not count. Wait(0) then answers without blocking, so a missed event shows as false
 * rather than as a hang.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "env/env.h"
#include "tests/support/temp_dir.h"

namespace tallyhawk {
namespace {

namespace fs = std::filesystem;
using testing::Write_File;

struct WatchCase {
  const char* what;
  std::function<void(const fs::path& game)> change;
  bool wakes;
};

// Changes made before Wait are queued, so Wait(0) tells at once whether they count.
TEST(DirectoryWatchTest, OnlyTheWatchedNameWakes) {
  const std::vector<WatchCase> cases = {
      {"nothing", [](const fs::path&) {}, false},
      {"log created", [](const fs::path& g) { Write_File(g / "RSResults0.log", "x"); }, true},
      {"log moved in",
       [](const fs::path& g) {
         // Written beside the watched directory, so the rename is the only event inside it.
         Write_File(g.parent_path() / "finished", "x");
         fs::rename(g.parent_path() / "finished", g / "RSResults0.log");
       },
       true},
      {"another file written", [](const fs::path& g) { Write_File(g / "console.txt", "x"); },
       false},
      {"a longer name", [](const fs::path& g) { Write_File(g / "RSResults0.log.tmp", "x"); },
       false},
      {"a shorter name", [](const fs::path& g) { Write_File(g / "RSResults0.lo", "x"); }, false},
  };
  for (const WatchCase& c : cases) {
    testing::TempDir dir;
    const fs::path game = dir.path() / "game";
    fs::create_directory(game);
    // Exists before the watch, so the case that writes console.txt rewrites a file instead of
    // creating one.
    Write_File(game / "console.txt", "old");
    const auto watch = Default_Env().Watch_Directory(game.string(), "RSResults0.log");
    c.change(game);
    EXPECT_EQ(watch->Wait(0), c.wakes) << c.what;
    // One change may queue several events, such as create, write and close; the first Wait has to
    // take them all.
    EXPECT_FALSE(watch->Wait(0)) << c.what << ": the events were taken";
  }
}

TEST(DirectoryWatchTest, LogWrittenInPlaceWakes) {
  testing::TempDir dir;
  Write_File("RSResults0.log", "partial");
  const auto watch = Default_Env().Watch_Directory(dir.path().string(), "RSResults0.log");
  // The temporary stream closes at the end of this statement, so the bytes are on their way to the
  // file before Wait looks.
  std::ofstream(dir.path() / "RSResults0.log", std::ios::app) << "more";
  EXPECT_TRUE(watch->Wait(0));
}

TEST(DirectoryWatchTest, MissingDirectoryOnlyWaits) {
  testing::TempDir dir;
  const auto watch =
      Default_Env().Watch_Directory((dir.path() / "absent").string(), "RSResults0.log");
  EXPECT_FALSE(watch->Wait(0));
  EXPECT_EQ(watch->Wait_Handle(), DirectoryWatch::kNoWaitHandle);
}

}  // namespace
}  // namespace tallyhawk
