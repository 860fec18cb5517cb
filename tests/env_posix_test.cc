// The POSIX Env's paths and its stats lock on a real disk: joining and neighbouring names, full
// paths through "." , ".." and symbolic links, the lock against other processes and other open
// files of this one, the lock in a directory the user may only read, and a directory's stamp.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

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

// The stamp of `directory` once its last change is old enough to be told from the next one.
DirectoryStamp Settled_Stamp(Env& env, const std::string& directory) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < give_up) {
    if (const std::optional<DirectoryStamp> stamp = env.Directory_Stamp(directory)) return *stamp;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ADD_FAILURE() << "no stamp ten seconds after the last change";
  return {};
}

TEST(EnvPosixTest, DirectoryStampMovesWithNamesNotWithBytesWrittenInPlace) {
  testing::TempDir dir;
  Env& env = Default_Env();
  fs::create_directory("folder");
  testing::Write_File("folder/entry", "first");
  const DirectoryStamp listed = Settled_Stamp(env, "folder");

  testing::Write_File("folder/entry", "rewritten in place, longer");
  EXPECT_EQ(env.Directory_Stamp("folder"), listed);

  const struct {
    const char* what;
    void (*change)();
  } changes[] = {
      {"a name added", [] { testing::Write_File("folder/new", ""); }},
      {"a file renamed over an entry",
       [] {
         testing::Write_File("entry.new", "a copy");
         fs::rename("entry.new", "folder/entry");
       }},
      {"a name removed", [] { fs::remove("folder/new"); }},
  };
  DirectoryStamp before = listed;
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    const auto changed_at = std::chrono::steady_clock::now();
    c.change();
    const std::optional<DirectoryStamp> at_once = env.Directory_Stamp("folder");
    if (std::chrono::steady_clock::now() - changed_at < std::chrono::milliseconds(100)) {
      EXPECT_FALSE(at_once) << "a change within the clock's step could follow unseen";
    }
    const DirectoryStamp after = Settled_Stamp(env, "folder");
    EXPECT_NE(after, before);
    before = after;
  }
  EXPECT_FALSE(env.Directory_Stamp("missing"));
  EXPECT_FALSE(env.Directory_Stamp("folder/entry")) << "not a directory";
}

}  // namespace
}  // namespace tallyhawk
