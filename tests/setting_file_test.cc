#include "recorder/setting_file.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include "tests/support/memory_env.h"
#include "tests/support/temp_dir.h"

namespace tallyhawk {
namespace {

using testing::MemoryEnv;

// "Größe" in UTF-8 and in the code page (Latin-1 in the memory Env, windows-1252 on Windows).
constexpr std::string_view kUtf8Dir =
    "C:\\Spiel Gr\xC3\xB6\xC3\x9F"
    "e";
constexpr std::string_view kCodePageDir =
    "C:\\Spiel Gr\xF6\xDF"
    "e";

TEST(SettingFileTest, ReadsUtf8AndTheCodePageOfOlderVersions) {
  const struct {
    std::string content, directory;
  } cases[] = {
      {std::string(kUtf8Dir), std::string(kUtf8Dir)},
      {std::string(kCodePageDir), std::string(kUtf8Dir)},
      {std::string(kCodePageDir) + "\r\nrest", std::string(kUtf8Dir)},
      {"\xEF\xBB\xBF" + std::string(kUtf8Dir) + "\n", std::string(kUtf8Dir)},
      {"/home/p/rs\n", "/home/p/rs"},
      {"", ""},
  };
  for (const auto& c : cases) {
    MemoryEnv env;
    env.Write_File(kSettingFileName, c.content);
    EXPECT_EQ(Read_Game_Directory(env), c.directory) << c.content;
  }
}

TEST(SettingFileTest, WritesUtf8AndReadsItBack) {
  MemoryEnv env;
  Write_Game_Directory(env, std::string(kUtf8Dir));
  EXPECT_EQ(env.Read_File(kSettingFileName), kUtf8Dir);
  EXPECT_EQ(Read_Game_Directory(env), kUtf8Dir);
}

// The system's own code page: Windows reads an older file in its ANSI code page, other systems
// take the bytes as they are (a path there is bytes).
TEST(SettingFileTest, SystemReadsAnOlderFileInItsCodePage) {
  testing::TempDir dir;
  testing::Write_File(kSettingFileName, std::string(kCodePageDir));
#ifdef _WIN32
  if (GetACP() != 1252) GTEST_SKIP() << "ANSI code page " << GetACP() << ", not windows-1252";
  EXPECT_EQ(Read_Game_Directory(Default_Env()), kUtf8Dir);
#else
  EXPECT_EQ(Read_Game_Directory(Default_Env()), kCodePageDir);
#endif
}

}  // namespace
}  // namespace tallyhawk
