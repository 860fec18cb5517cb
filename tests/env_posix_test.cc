// The POSIX Env's paths and its stats lock on a real disk: joining and neighbouring names, full
// paths through "." , ".." and symbolic links, the lock against other processes and other open
// files of this one, and the lock in a directory the user may only read.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "base/error.h"
#include "env/env.h"
#include "tests/support/system.h"
#include "tests/support/temp_dir.h"

namespace tallyhawk {
namespace {

namespace fs = std::filesystem;

TEST(EnvPosixTest, JoinAndBeside) {
  Env& env = Default_Env();
  const struct {
    const char *directory, *name, *joined;
  } joins[] = {{"game", "RSResults0.log", "game/RSResults0.log"},
               {"/", "x", "//x"},
               {"", "x", "/x"},
               {"a/b", "", "a/b/"}};
  for (const auto& c : joins) EXPECT_EQ(env.Join_Path(c.directory, c.name), c.joined);
  const struct {
    const char *path, *name, *beside;
  } besides[] = {{"site/page.html", "banner.jpg", "site/banner.jpg"},
                 {"page.html", "banner.jpg", "banner.jpg"},
                 {"/page.html", "x", "/x"},
                 {"a/b/", "x", "a/b/x"},
                 {"", "x", "x"}};
  for (const auto& c : besides) EXPECT_EQ(env.Beside(c.path, c.name), c.beside) << c.path;
}

TEST(EnvPosixTest, FullPathNamesOneFileOneWay) {
  testing::TempDir dir;
  Env& env = Default_Env();
  const std::string here = fs::canonical(dir.path()).string();
  fs::create_directory("sub");
  fs::create_directory_symlink("sub", "link");
  const struct {
    const char* path;
    std::string full;
  } cases[] = {
      {"stats.log", here + "/stats.log"},
      {"./sub/../stats.log", here + "/stats.log"},
      {"link/x", here + "/sub/x"},
      {"missing/../stats.log", here + "/stats.log"},
      {"sub/missing/deeper", here + "/sub/missing/deeper"},
  };
  for (const auto& c : cases) EXPECT_EQ(env.Full_Path(c.path), c.full) << c.path;
  EXPECT_EQ(env.Full_Path(here + "/link/x"), here + "/sub/x");
}

// Whether another process could take the lock on `path` at once.
bool Free_For_Another_Process(const std::string& path) {
  const pid_t child = ::fork();
  if (child == 0) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    ::_exit(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Whether another open file in this process (the site's worker thread taking the stats lock
// beside the recorder) could take the lock on `path` at once.
bool Free_In_This_Process(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  const bool free = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  if (fd >= 0) ::close(fd);
  return free;
}

TEST(EnvPosixTest, LockFileHeldAgainstOtherProcessesEvenInAReadOnlyDirectory) {
  testing::TempDir dir;
  Env& env = Default_Env();
  {
    const auto lock = env.Lock_File("Tallyhawk.lock");
    EXPECT_TRUE(fs::is_regular_file("Tallyhawk.lock")) << "created";
    EXPECT_FALSE(Free_For_Another_Process("Tallyhawk.lock"));
    EXPECT_FALSE(Free_In_This_Process("Tallyhawk.lock"));
  }
  EXPECT_TRUE(Free_For_Another_Process("Tallyhawk.lock")) << "released";
  EXPECT_TRUE(Free_In_This_Process("Tallyhawk.lock"));
  EXPECT_TRUE(fs::exists("Tallyhawk.lock")) << "and left there";

  if (testing::Privileged()) GTEST_SKIP() << "root writes in read-only directories";
  fs::create_directory("only-read");
  fs::create_directory("only-read-with-file");
  testing::Write_File("only-read-with-file/Tallyhawk.lock", "");
  fs::permissions("only-read", fs::perms::owner_read | fs::perms::owner_exec);
  fs::permissions("only-read-with-file", fs::perms::owner_read | fs::perms::owner_exec);
  {
    const auto lock = env.Lock_File("only-read/Tallyhawk.lock");
    EXPECT_FALSE(fs::exists("only-read/Tallyhawk.lock"));
    EXPECT_FALSE(Free_For_Another_Process("only-read")) << "the directory is locked instead";
  }
  EXPECT_TRUE(Free_For_Another_Process("only-read"));
  {
    const auto lock = env.Lock_File("only-read-with-file/Tallyhawk.lock");
    EXPECT_FALSE(Free_For_Another_Process("only-read-with-file/Tallyhawk.lock"));
  }
  EXPECT_THROW(env.Lock_File("missing/Tallyhawk.lock"), IoError);
}

}  // namespace
}  // namespace tallyhawk
