#include <gtest/gtest.h>

#include "tests/support/result_log.h"
#include "tests/support/run_cli.h"
#include "tests/support/temp_dir.h"

namespace tallyhawk {
namespace {

namespace fs = std::filesystem;
using testing::Read_File;
using testing::Run_Cli;
using testing::Write_File;

class CliRecordTest : public ::testing::Test {
 protected:
  CliRecordTest() { fs::create_directory(game_); }
  testing::TempDir dir_;
  fs::path game_ = dir_.path() / "game";
};

TEST_F(CliRecordTest, OncePassMergesIntoTheWorkingDirectory) {
  fs::copy_file(TALLYHAWK_FIXTURES "/adversarial_4.log", game_ / "RSResults0.log");
  Write_File(game_ / "RSResults5.log", "old");
  fs::create_directory("work");
  const auto result = Run_Cli({"-C", "work", "record", "--once", "--game-dir", game_.string()});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(fs::file_size("work/stats.log"), 4u * 96);
  EXPECT_TRUE(fs::is_empty(game_));
}

TEST_F(CliRecordTest, GameDirectoryComesFromTheSettingFile) {
  Write_File("Tallyhawk.inf", game_.string() + "\rignored");
  fs::copy_file(TALLYHAWK_FIXTURES "/cooperative_2.log", game_ / "RSResults0.log");
  const auto result = Run_Cli({"record", "--once"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(fs::file_size("coop_stats.log"), 2u * 96);
}

TEST_F(CliRecordTest, ConversionErrorExitsOneWithTheText) {
  fs::copy_file(TALLYHAWK_FIXTURES "/bad_kills.log", game_ / "RSResults0.log");
  const auto result = Run_Cli({"record", "--once", "--game-dir", game_.string()});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err.rfind("'abc' is not a valid integer value", 0), 0u) << result.err;
  EXPECT_EQ(fs::file_size("stats.log"), 96u);
}

TEST_F(CliRecordTest, UsageErrorsExitTwo) {
  const std::vector<std::vector<std::string>> cases = {{},
                                                       {"frobnicate"},
                                                       {"record", "--once"},
                                                       {"record", "--bogus", "--game-dir", "x"},
                                                       {"record", "--game-dir"},
                                                       {"-C"}};
  for (const auto& args : cases) {
    const auto result = Run_Cli(args);
    EXPECT_EQ(result.status, 2) << (args.empty() ? "" : args[0]) << ": " << result.err;
    EXPECT_FALSE(result.err.empty());
  }
}

TEST_F(CliRecordTest, HelpAndVersion) {
  EXPECT_EQ(Run_Cli({"--help"}).status, 0);
  EXPECT_NE(Run_Cli({"--help"}).out.find("record"), std::string::npos);
  EXPECT_EQ(Run_Cli({"--version"}).out, "tallyhawk 3.3\n");
}

}  // namespace
}  // namespace tallyhawk
