#include <gtest/gtest.h>
#include <signal.h>

#include "tests/support/result_log.h"
#include "tests/support/run_cli.h"
#include "tests/support/temp_dir.h"

namespace tallyhawk {
namespace {

namespace fs = std::filesystem;
using testing::CliProcess;
using testing::Read_File;
using testing::Run_Cli;
using testing::Wait_Until;
using testing::Write_File;
using namespace std::chrono_literals;

// Long enough for any pass on a loaded machine; reached only when something is wrong.
constexpr auto kPatience = 20s;

class CliRecordTest : public ::testing::Test {
 protected:
  CliRecordTest() { fs::create_directory(game_); }
  // Puts a finished log in place at once, as the game does when it closes the file.
  void Game_Ends(const char* fixture) {
    fs::copy_file(fixture, game_ / "incoming");
    fs::rename(game_ / "incoming", game_ / "RSResults0.log");
  }
  bool Printed(const CliProcess& process, const std::string& line, bool on_err = false) {
    return Wait_Until(
        [&] { return (on_err ? process.Err() : process.Out()).find(line) != std::string::npos; },
        kPatience);
  }
  bool Gone(const fs::path& path) {
    return Wait_Until([&] { return !fs::exists(path); }, kPatience);
  }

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

TEST_F(CliRecordTest, OncePassWaitsForALogCutShortUntilItSettles) {
  // Ends in an extra empty line: read whole only once the game is surely done with it.
  Write_File(game_ / "RSResults0.log",
             testing::Result_Log("Adversarial",
                                 {{"1", "A", "1", "1", "1", "1"}, {"2", "B", "2", "2", "2", "2"}}) +
                 "\r\n");
  const auto result = Run_Cli({"record", "--once", "--game-dir", game_.string()});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err.rfind("'' is not a valid integer value", 0), 0u) << result.err;
  EXPECT_EQ(fs::file_size("stats.log"), 2u * 96) << "every whole block is merged";
}

// The recording loop as a program: stale logs go unread, every log the game finishes is merged
// and reported in one line, each error is reported once however often a pass meets it, and a
// signal ends the program cleanly.
TEST_F(CliRecordTest, RecordsUntilStopped) {
  fs::copy_file(TALLYHAWK_FIXTURES "/adversarial_4.log", game_ / "RSResults0.log");
  Write_File(game_ / "RSResults3.log", "old");
  CliProcess recorder({"record", "--game-dir", game_.string()});

  ASSERT_TRUE(Wait_Until([&] { return fs::is_empty(game_); }, kPatience));
  EXPECT_FALSE(fs::exists("stats.log"));  // deleted unread

  Game_Ends(TALLYHAWK_FIXTURES "/adversarial_4.log");
  ASSERT_TRUE(Printed(recorder, "Adversarial: 4 players recorded\n"));
  EXPECT_EQ(fs::file_size("stats.log"), 4u * 96);

  Game_Ends(TALLYHAWK_FIXTURES "/bad_kills.log");
  ASSERT_TRUE(Printed(recorder, "'abc' is not a valid integer value", true));

  // A cause that lasts: every pass fails on it until it is removed.
  fs::create_directory(game_ / "RSResults0.claimed");
  ASSERT_TRUE(Printed(recorder, "is not a regular file", true));
  for (int pass = 0; pass < 3; ++pass) {  // each pass first deletes the other logs
    Write_File(game_ / "RSResults5.log", "old");
    ASSERT_TRUE(Gone(game_ / "RSResults5.log"));
  }
  fs::remove(game_ / "RSResults0.claimed");

  Game_Ends(TALLYHAWK_FIXTURES "/cooperative_2.log");
  ASSERT_TRUE(Printed(recorder, "Cooperative: 2 players recorded\n"));

  EXPECT_EQ(recorder.Stop(SIGTERM, kPatience), 0);
  EXPECT_EQ(recorder.Out(), "Adversarial: 4 players recorded\nCooperative: 2 players recorded\n");
  const std::string err = recorder.Err();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
  EXPECT_EQ(err.rfind("'abc' is not a valid integer value (the log was kept as \"", 0), 0u) << err;
  EXPECT_EQ(fs::file_size("stats.log"), 4u * 96);  // Nomad, before the failing block, was known
  EXPECT_EQ(fs::file_size("coop_stats.log"), 2u * 96);
}

TEST_F(CliRecordTest, EitherStopSignalEndsAnIdleRecorder) {
  for (const int signal : {SIGINT, SIGTERM}) {
    Write_File(game_ / "RSResults1.log", "old");
    CliProcess recorder({"record", "--game-dir", game_.string()});
    ASSERT_TRUE(Gone(game_ / "RSResults1.log"));  // it has started
    EXPECT_EQ(recorder.Stop(signal, kPatience), 0) << "signal " << signal;
    EXPECT_EQ(recorder.Out(), "");
    EXPECT_EQ(recorder.Err(), "");
  }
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
