// The Windows Env's stats lock on a real disk: held against other handles of this process (the
// site's worker thread takes it beside the recorder), and waited for by another thread.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "env/env.h"
#include "tests/support/temp_dir.h"

namespace tallyhawk {
namespace {

// Whether another handle in this process could take the lock on `path` at once.
bool Free_In_This_Process(const std::filesystem::path& path) {
  const HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  OVERLAPPED whole{};
  const bool free = LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0,
                               MAXDWORD, MAXDWORD, &whole) != 0;
  if (free) UnlockFileEx(handle, 0, MAXDWORD, MAXDWORD, &whole);
  CloseHandle(handle);
  return free;
}

TEST(EnvWindowsTest, LockFileHeldAgainstOtherHandlesOfThisProcess) {
  testing::TempDir dir;
  Env& env = Default_Env();
  {
    const auto lock = env.Lock_File("Tallyhawk.lock");
    EXPECT_TRUE(std::filesystem::is_regular_file("Tallyhawk.lock")) << "created";
    EXPECT_FALSE(Free_In_This_Process("Tallyhawk.lock"));
  }
  EXPECT_TRUE(Free_In_This_Process("Tallyhawk.lock")) << "released";
}

TEST(EnvWindowsTest, ASecondLockInThisProcessWaitsForTheFirst) {
  testing::TempDir dir;
  Env& env = Default_Env();
  auto first = env.Lock_File("Tallyhawk.lock");
  std::atomic<bool> first_released = false;
  std::thread second([&] {
    const auto lock = env.Lock_File("Tallyhawk.lock");
    EXPECT_TRUE(first_released) << "taken while the first was held";
  });
  // Time for a second lock that does not wait to be taken; one that waits is taken only below.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  first_released = true;
  first.reset();
  second.join();
}

}  // namespace
}  // namespace tallyhawk
