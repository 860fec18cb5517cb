// MemoryEnv behaves as the disk the tests stand for: a crash keeps what was written and stops
// the process, a power cut loses what was not synced, permissions are worded as the system words
// them, paths resolve as POSIX resolves them, and a watch wakes for its name only.
#include "tests/support/memory_env.h"

#include <gtest/gtest.h>

#include "base/error.h"
#include "tests/support/temp_dir.h"

namespace tallyhawk {
namespace {

using testing::MemoryEnv;

void Write(Env& env, const std::string& path, const std::string& content) {
  const auto file = env.Open(path, OpenMode::kCreateTruncate);
  file->Write_At(0, content.data(), content.size());
}

TEST(MemoryEnvTest, ACrashKeepsWhatWasWrittenAndStopsTheProcess) {
  MemoryEnv env;
  env.Fail_At(3);  // open, write, then the second open
  EXPECT_THROW(
      {
        Write(env, "a", "first");
        Write(env, "b", "second");
      },
      testing::SimulatedCrash);
  EXPECT_THROW(env.Remove("a"), testing::SimulatedCrash) << "a dead process does nothing";
  EXPECT_EQ(env.step_log(), (std::vector<std::string>{"open a", "write", "open b"}));
  env.Restart();
  EXPECT_EQ(env.Read_File("a"), "first");
  EXPECT_FALSE(env.Exists("b"));
  EXPECT_TRUE(env.Remove("a"));
  EXPECT_EQ(env.steps(), 1);
}

TEST(MemoryEnvTest, AFailingStepIsAnInputOutputErrorThatNamesTheFile) {
  MemoryEnv env;
  env.Write_File("stats.log", "x");
  env.Fail_At(2, MemoryEnv::Fault::kIoError);
  const auto file = env.Open("stats.log", OpenMode::kReadWrite);
  try {
    file->Write_At(0, "y", 1);
    ADD_FAILURE() << "written";
  } catch (const IoError& error) {
    EXPECT_STREQ(error.what(), "Cannot write \"stats.log\": Input/output error");
    EXPECT_EQ(error.cause(), "Input/output error");
  }
  EXPECT_EQ(env.Read_File("stats.log"), "x");
  file->Write_At(0, "z", 1);
  EXPECT_EQ(env.Read_File("stats.log"), "z") << "the steps after it happen";
}

TEST(MemoryEnvTest, PermissionsAndKindsAreObeyed) {
  MemoryEnv env;
  env.Write_File("read-only.log", "x");
  env.Set_Mode("read-only.log", 0444);
  env.Make_Directories("closed");
  env.Set_Mode("closed", 0555);
  env.Make_Symlink("read-only.log", "link.log");
  const struct {
    const char* path;
    OpenMode mode;
    const char* error;
  } cases[] = {
      {"read-only.log", OpenMode::kReadWrite, "Cannot open \"read-only.log\": Permission denied"},
      {"read-only.log", OpenMode::kCreateTruncate,
       "Cannot open \"read-only.log\": Permission denied"},
      {"closed/new.log", OpenMode::kCreateNew, "Cannot open \"closed/new.log\": Permission denied"},
      {"missing/new.log", OpenMode::kCreateTruncate,
       "Cannot open \"missing/new.log\": No such file or directory"},
      {"closed", OpenMode::kRead, "Cannot open \"closed\": not a regular file"},
      {"link.log", OpenMode::kRead, "Cannot open \"link.log\": Too many levels of symbolic links"},
  };
  for (const auto& c : cases) {
    try {
      env.Open(c.path, c.mode);
      ADD_FAILURE() << c.path << " opened";
    } catch (const IoError& error) {
      EXPECT_STREQ(error.what(), c.error);
    }
  }
  EXPECT_NE(env.Open("read-only.log", OpenMode::kRead), nullptr);
  EXPECT_THROW(env.Rename("read-only.log", "closed/x"), IoError);
  EXPECT_EQ(env.Read_File("read-only.log"), "x");
}

TEST(MemoryEnvTest, PathsResolveAgainstTheWorkingDirectory) {
  MemoryEnv env;
  env.Make_Directories("/data/sub");
  env.Make_Symlink("/data/sub", "/data/link");
  env.Change_Working_Directory("/data");
  EXPECT_EQ(env.Working_Directory(), "/data");
  EXPECT_EQ(env.Full_Path("./link/../x"), "/data/x") << "the link first, then \"..\"";
  EXPECT_EQ(env.Full_Path("../work/stats.log"), "/work/stats.log");
  EXPECT_EQ(env.Beside("site/page.html", "banner.jpg"), "site/banner.jpg");
  EXPECT_EQ(env.Join_Path("game", "RSResults0.log"), "game/RSResults0.log");
  Write(env, "link/f", "via the link");
  EXPECT_EQ(env.Read_File("/data/sub/f"), "via the link");
  EXPECT_THROW(env.Change_Working_Directory("sub/f"), Error);
  env.Set_Now(std::chrono::system_clock::from_time_t(1797465907));
  const std::time_t now = std::chrono::system_clock::to_time_t(env.Now());
  EXPECT_EQ(env.Short_Date_Text(now), "12/17/26") << "local time is UTC";
  EXPECT_EQ(env.Long_Time_Text(now), "00:05:07");
  EXPECT_EQ(Time_Stamp_Text(env, now), "20261217-000507");
}

TEST(MemoryEnvTest, WritersLocksAndWatches) {
  MemoryEnv env;
  env.Write_File("game/RSResults0.log", "x");
  EXPECT_EQ(env.Open_Writers("game/RSResults0.log"), Writers::kNone);
  {
    const auto writer = env.Open("game/RSResults0.log", OpenMode::kReadWrite);
    EXPECT_EQ(env.Open_Writers("game/RSResults0.log"), Writers::kSome);
  }
  env.Set_Writers("game/RSResults0.log", Writers::kUnknown);
  EXPECT_EQ(env.Open_Writers("game/RSResults0.log"), Writers::kUnknown);

  {
    const auto lock = env.Lock_File("Tallyhawk.lock");
    EXPECT_THROW(env.Lock_File("Tallyhawk.lock"), IoError);
  }
  EXPECT_NE(env.Lock_File("Tallyhawk.lock"), nullptr);

  const auto watch = env.Watch_Directory("game", "RSResults0.log");
  const TimePoint before = env.Now();
  env.Write_File("game/console.txt", "other");
  EXPECT_FALSE(watch->Wait(500));
  EXPECT_EQ(env.Now() - before, std::chrono::milliseconds(500)) << "the timeout passed";
  env.Write_File("finished", "x");
  env.Rename("finished", "game/RSResults0.log");
  EXPECT_TRUE(watch->Wait(500));
  EXPECT_FALSE(watch->Wait(0)) << "each change wakes once";
  EXPECT_EQ(watch->Wait_Handle(), DirectoryWatch::kNoWaitHandle);
}

std::string Content(Env& env, const std::string& path) {
  std::string content;
  return Read_Whole_File(env, path, content) ? content : "(none)";
}

// A rename that must not replace: on the system's disk and in memory alike it moves a file to a
// free name, leaves both files as they are when the name is taken, and tells a file that is gone.
TEST(MemoryEnvTest, RenameNoReplaceAsTheSystemDoesIt) {
  testing::TempDir dir;
  MemoryEnv memory;
  for (Env* env : {static_cast<Env*>(&memory), &Default_Env()}) {
    SCOPED_TRACE(env == &memory ? "in memory" : "on disk");
    Write(*env, "claimed", "first game");
    Write(*env, "log", "second game");
    EXPECT_EQ(env->Rename_No_Replace("log", "claimed"), RenameOutcome::kNameTaken);
    EXPECT_EQ(Content(*env, "claimed"), "first game");
    EXPECT_EQ(Content(*env, "log"), "second game");
    EXPECT_EQ(env->Rename_No_Replace("log", "claimed-2"), RenameOutcome::kRenamed);
    EXPECT_EQ(Content(*env, "claimed-2"), "second game");
    EXPECT_EQ(Content(*env, "log"), "(none)");
    EXPECT_EQ(env->Rename_No_Replace("log", "claimed-3"), RenameOutcome::kSourceMissing);
    EXPECT_EQ(Content(*env, "claimed-3"), "(none)");
  }
}

// A directory's sync, on the system's disk (fsync; FlushFileBuffers under Windows) and in
// memory alike: done for a directory that was just changed, an error for one that is missing.
TEST(MemoryEnvTest, SyncDirectoryAsTheSystemDoesIt) {
  testing::TempDir dir;
  MemoryEnv memory;
  for (Env* env : {static_cast<Env*>(&memory), &Default_Env()}) {
    SCOPED_TRACE(env == &memory ? "in memory" : "on disk");
    env->Make_Directory("folder");
    Write(*env, "folder/new", "x");
    env->Remove("folder/new");
    EXPECT_NO_THROW(env->Sync_Directory("folder"));
    EXPECT_NO_THROW(Sync_Directory_Of(*env, "folder/new"));
    EXPECT_THROW(env->Sync_Directory("missing"), IoError);
  }
}

// A power cut keeps what was synced and loses, keeps or tears the rest: bytes since a file's
// last sync, and names changed since their directory's last sync.
TEST(MemoryEnvTest, APowerCutLosesWhatWasNotSynced) {
  using testing::PowerLoss;
  using Data = testing::UnsyncedData;
  using Names = testing::UnsyncedNames;
  struct Case {
    PowerLoss loss;
    const char* rewritten;  // "0123456789" rewritten as "abcdefghij", not synced
    const char* target;     // "old" replaced by a synced "new" through a rename
    bool created;           // a synced file whose name was not synced
    bool created_in_sub;    // the same in another directory
  } const cases[] = {
      {{Data::kLost, Names::kUndone}, "0123456789", "old", false, false},
      {{Data::kKept, Names::kUndone}, "abcdefghij", "old", false, false},
      {{Data::kTorn, Names::kKept}, "abcde56789", "new", true, true},
      {{Data::kLost, Names::kKept}, "0123456789", "new", true, true},
      {{Data::kKept, Names::kUndoneElsewhere}, "abcdefghij", "new", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rewritten) + " " + c.target);
    MemoryEnv env;
    env.Write_File("rewritten", "0123456789");
    env.Write_File("target", "old");
    env.Make_Directories("sub");
    {
      const auto durable = env.Open("durable", OpenMode::kCreateNew);
      durable->Write_At(0, "d", 1);
      durable->Sync();
      env.Sync_Directory(".");
      env.Open("rewritten", OpenMode::kReadWrite)->Write_At(0, "abcdefghij", 10);
      for (const char* path : {"created", "sub/created", "target.new"}) {
        const auto file = env.Open(path, OpenMode::kCreateNew);
        file->Write_At(0, "new", 3);
        file->Sync();
      }
      env.Rename("target.new", "target");
    }
    env.Cut_Power(c.loss);
    EXPECT_THROW(env.Remove("durable"), testing::SimulatedCrash) << "the process is gone";
    env.Restart();
    EXPECT_EQ(env.Read_File("durable"), "d");
    EXPECT_EQ(env.Read_File("rewritten"), c.rewritten);
    EXPECT_EQ(env.Read_File("target"), c.target);
    EXPECT_FALSE(env.Exists("target.new"));
    EXPECT_EQ(env.Exists("created"), c.created);
    EXPECT_EQ(env.Exists("sub/created"), c.created_in_sub);
    EXPECT_EQ(env.Inspect("target").links, 1u);
  }
}

// A power cut as the armed fault stops the process at its step, as a crash does, and loses
// what was not synced before it.
TEST(MemoryEnvTest, APowerCutAtAStep) {
  MemoryEnv env;
  env.Write_File("a", "old");
  env.Fail_At(3, MemoryEnv::Fault::kPowerCut);  // open, write, then the flush
  EXPECT_THROW(
      {
        const auto file = env.Open("a", OpenMode::kReadWrite);
        file->Write_At(0, "new", 3);
        file->Sync();
      },
      testing::SimulatedCrash);
  env.Restart();
  EXPECT_EQ(env.Read_File("a"), "old") << "the flush never came";
  EXPECT_THROW(env.Sync_Directory("a"), IoError) << "no directory";
}

// The one whole-file writer: a failure at any step before the rename leaves the old file and
// no temporary; a failing directory sync after it leaves the new file and says so; a free
// scratch name never takes a file that is there.
TEST(MemoryEnvTest, WriteFileAtomically) {
  MemoryEnv env;
  env.Write_File("page.html", "old");
  env.Write_File("page.html.new", "the user's own");
  env.Set_Mode("page.html", 0600);
  env.Fail_At(0);
  Write_File_Atomically(env, "page.html", "new", {.keep_mode = true});
  const std::vector<std::string> steps_done = env.step_log();
  const int steps = env.steps();
  EXPECT_EQ(steps_done.back(), "sync .");
  EXPECT_EQ(env.Inspect("page.html").mode, 0600u);
  EXPECT_EQ(env.Read_File("page.html.new"), "the user's own");
  for (int step = 1; step <= steps; ++step) {
    SCOPED_TRACE("failing step " + std::to_string(step) + " " + steps_done[step - 1]);
    env.Write_File("page.html", "old");
    env.Fail_At(step, MemoryEnv::Fault::kIoError);
    try {
      Write_File_Atomically(env, "page.html", "new", {.keep_mode = true});
      ADD_FAILURE() << "no error";
    } catch (const NotSyncedError&) {
      EXPECT_EQ(step, steps);
      EXPECT_EQ(env.Read_File("page.html"), "new");
    } catch (const IoError&) {
      EXPECT_EQ(env.Read_File("page.html"), "old");
    }
    EXPECT_EQ(env.Tree("."), (std::vector<std::string>{"page.html", "page.html.new"}));
  }
}

}  // namespace
}  // namespace tallyhawk
