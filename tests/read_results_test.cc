#include "recorder/read_results.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include "stats/error.h"
#include "tests/support/result_log.h"
#include "tests/support/temp_dir.h"

namespace tallyhawk {
namespace {

namespace fs = std::filesystem;
using testing::LogBlock;
using testing::Parse_Records;
using testing::Read_File;
using testing::Result_Log;
using testing::Write_File;

class ReadResultsTest : public ::testing::Test {
 protected:
  ReadResultsTest() { fs::create_directory(game_); }

  PassOutcome Pass() { return Read_Results(Real_File_System(), game_.string(), "12/16/2026"); }
  std::vector<PlayerRecord> Stats(const char* name = "stats.log") {
    return Parse_Records(Read_File(name));
  }
  std::vector<std::string> Game_Files() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(game_))
      names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  void Age(const fs::path& path, int seconds) {
    const std::time_t then = std::time(nullptr) - seconds;
    const utimbuf times{then, then};
    ::utime(path.c_str(), &times);
  }

  testing::TempDir dir_;
  fs::path game_ = dir_.path() / "game";
  fs::path log_ = game_ / "RSResults0.log";
};

TEST_F(ReadResultsTest, MergesTheLogAndRemovesIt) {
  fs::copy_file(TALLYHAWK_FIXTURES "/adversarial_4.log", log_);
  const PassOutcome outcome = Pass();
  EXPECT_TRUE(outcome.merged);
  EXPECT_EQ(outcome.game_type, "Adversarial");
  EXPECT_EQ(outcome.players, 4u);
  EXPECT_TRUE(Game_Files().empty());
  const auto records = Stats();
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0].name(), "Hawkeye");
  EXPECT_EQ(records[0].skill(), 7 * 100 / 2 + 45);
  EXPECT_FALSE(fs::exists("Tallyhawk.journal"));

  fs::copy_file(TALLYHAWK_FIXTURES "/cooperative_2.log", log_);
  Pass();
  EXPECT_EQ(Stats("coop_stats.log").size(), 2u);
  EXPECT_EQ(Stats().size(), 4u);
}

TEST_F(ReadResultsTest, DeletesTheOtherLogsAndMergesNothingWithoutLogZero) {
  Write_File(game_ / "RSResults3.log", "old");
  Write_File(game_ / "RSResults9.log", "old");
  Write_File(game_ / "RSResults10.log", "not ours");
  EXPECT_FALSE(Pass().merged);
  EXPECT_EQ(Game_Files(), std::vector<std::string>{"RSResults10.log"});
  EXPECT_FALSE(fs::exists("stats.log"));
}

TEST_F(ReadResultsTest, HeaderOnlyLogIsRemovedAndMergesNothing) {
  Write_File(log_, Result_Log("Adversarial", {}));
  EXPECT_TRUE(Pass().merged);
  EXPECT_TRUE(Game_Files().empty());
  EXPECT_FALSE(fs::exists("stats.log"));
}

TEST_F(ReadResultsTest, FailingLogKeepsEarlierPlayersAndIsKeptAside) {
  fs::copy_file(TALLYHAWK_FIXTURES "/bad_kills.log", log_);
  try {
    Pass();
    FAIL() << "no error";
  } catch (const Error& error) {
    const std::string text = error.what();
    EXPECT_EQ(text.rfind("'abc' is not a valid integer value", 0), 0u) << text;
    EXPECT_NE(text.find("RSResults0-failed-"), std::string::npos) << text;
  }
  ASSERT_EQ(Stats().size(), 1u);
  EXPECT_EQ(Stats()[0].name(), "Nomad");
  const auto files = Game_Files();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].rfind("RSResults0-failed-", 0), 0u);
  EXPECT_EQ(Read_File(game_ / files[0]), Read_File(TALLYHAWK_FIXTURES "/bad_kills.log"));

  EXPECT_FALSE(Pass().merged) << "a kept log is never read again";
  EXPECT_EQ(Stats()[0].games(), 1);
}

TEST_F(ReadResultsTest, UnknownGameTypeMergesNothingAndKeepsTheLog) {
  Write_File(log_, Result_Log("Deathmatch", {{"1", "A", "1", "1", "1", "1"}}));
  EXPECT_THROW(Pass(), Error);
  EXPECT_FALSE(fs::exists("stats.log"));
  EXPECT_EQ(Game_Files().size(), 1u);
  EXPECT_FALSE(fs::exists(log_));
}

TEST_F(ReadResultsTest, LogStillBeingWrittenWaitsUntilItSettles) {
  std::string content =
      Result_Log("Adversarial", {{"1", "A", "1", "1", "1", "1"}, {"1", "B", "2", "2", "2", "2"}});
  Write_File(log_, content.substr(0, content.size() - 30));  // the game is mid-block
  EXPECT_FALSE(Pass().merged);
  EXPECT_TRUE(fs::exists(log_));

  Write_File(log_, content);  // finished
  EXPECT_EQ(Pass().players, 2u);

  Write_File(log_, content.substr(0, content.rfind("Weapon")));
  Age(log_, 10);  // cut short long ago: the game will not finish it
  EXPECT_EQ(Pass().players, 2u) << "a block that lacks only lines 10 to 12 is read";
}

TEST_F(ReadResultsTest, ClaimedLogLeftByACrashIsMergedByTheNextPass) {
  fs::copy_file(TALLYHAWK_FIXTURES "/adversarial_4.log", game_ / kClaimedLogName);
  fs::copy_file(TALLYHAWK_FIXTURES "/cooperative_2.log", log_);
  EXPECT_EQ(Pass().game_type, "Adversarial");
  EXPECT_EQ(Pass().game_type, "Cooperative");
  EXPECT_TRUE(Game_Files().empty());
}

TEST_F(ReadResultsTest, SymlinkOrDirectoryIsNotFollowedNorTouched) {
  Write_File(dir_.path() / "outside.log",
             Result_Log("Adversarial", {{"1", "A", "1", "1", "1", "1"}}));
  fs::create_symlink(dir_.path() / "outside.log", log_);
  EXPECT_THROW(Pass(), Error);
  EXPECT_TRUE(fs::is_symlink(log_));
  EXPECT_TRUE(fs::exists(dir_.path() / "outside.log"));
  EXPECT_FALSE(fs::exists("stats.log"));

  fs::remove(log_);
  fs::create_directory(log_);
  EXPECT_THROW(Pass(), Error);
  EXPECT_TRUE(fs::is_directory(log_));
}

TEST_F(ReadResultsTest, LogThatCannotBeClaimedIsNotMerged) {
  if (::geteuid() == 0) GTEST_SKIP() << "root renames in read-only directories";
  fs::copy_file(TALLYHAWK_FIXTURES "/adversarial_4.log", log_);
  ::chmod(game_.c_str(), 0555);
  EXPECT_THROW(Pass(), Error);
  ::chmod(game_.c_str(), 0755);
  EXPECT_FALSE(fs::exists("stats.log"));
  EXPECT_EQ(Pass().players, 4u);
}

TEST_F(ReadResultsTest, DamagedStatsFileLeavesTheLogClaimedForALaterPass) {
  Write_File("stats.log", "short");
  fs::copy_file(TALLYHAWK_FIXTURES "/adversarial_4.log", log_);
  EXPECT_THROW(Pass(), Error);
  EXPECT_EQ(Read_File("stats.log"), "short");
  EXPECT_EQ(Game_Files(), std::vector<std::string>{kClaimedLogName});
  fs::remove("stats.log");
  EXPECT_EQ(Pass().players, 4u);
}

}  // namespace
}  // namespace tallyhawk
