#include "recorder/read_results.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "recorder/record_loop.h"
#include "stats/error.h"
#include "tests/support/result_log.h"
#include "tests/support/system.h"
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

  PassOutcome Pass() {
    return Read_Results(Default_Env(), game_.string(), {.date_text = "12/16/2026"});
  }
  // A pass that records exactly one game and meets no error: its number of players.
  std::size_t Players_Of_One_Game() {
    const PassOutcome outcome = Pass();
    EXPECT_EQ(outcome.errors, std::vector<std::string>{});
    EXPECT_EQ(outcome.recorded.size(), 1u);
    return outcome.recorded.empty() ? 0 : outcome.recorded[0].players;
  }
  // The one error of a pass that records nothing.
  std::string Error_Of_Pass() {
    const PassOutcome outcome = Pass();
    EXPECT_TRUE(outcome.recorded.empty());
    EXPECT_EQ(outcome.errors.size(), 1u);
    return outcome.errors.empty() ? "" : outcome.errors[0];
  }
  // Names of the claimed games waiting in the queue.
  std::vector<std::string> Queue() {
    std::vector<std::string> queue;
    for (const std::string& name : Game_Files())
      if (name.ends_with(".claimed")) queue.push_back(name);
    return queue;
  }
  std::vector<PlayerRecord> Stats(const char* name = "stats.log") {
    return Parse_Records(Read_File(name));
  }
  std::vector<std::string> Game_Files() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(game_))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // Sets the modification time `seconds` in the past (negative: in the future).
  void Age(const fs::path& path, int seconds) {
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(seconds));
  }

  testing::TempDir dir_;
  fs::path game_ = dir_.path() / "game";
  fs::path log_ = game_ / "RSResults0.log";
};

TEST_F(ReadResultsTest, MergesTheLogAndRemovesIt) {
  fs::copy_file(TALLYHAWK_FIXTURES "/adversarial_4.log", log_);
  const PassOutcome outcome = Pass();
  ASSERT_EQ(outcome.recorded.size(), 1u);
  EXPECT_EQ(outcome.recorded[0].game_type, "Adversarial");
  EXPECT_EQ(outcome.recorded[0].players, 4u);
  EXPECT_TRUE(outcome.errors.empty());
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
  const PassOutcome outcome = Pass();
  EXPECT_TRUE(outcome.recorded.empty());
  EXPECT_TRUE(outcome.errors.empty());
  EXPECT_EQ(Game_Files(), std::vector<std::string>{"RSResults10.log"});
  EXPECT_FALSE(fs::exists("stats.log"));
}

TEST_F(ReadResultsTest, HeaderOnlyLogIsRemovedAndMergesNothing) {
  Write_File(log_, Result_Log("Adversarial", {}));
  EXPECT_EQ(Players_Of_One_Game(), 0u);
  EXPECT_TRUE(Game_Files().empty());
  EXPECT_FALSE(fs::exists("stats.log"));
}

TEST_F(ReadResultsTest, FailingLogKeepsEarlierPlayersAndIsKeptAside) {
  fs::copy_file(TALLYHAWK_FIXTURES "/bad_kills.log", log_);
  Age(log_, 10);  // the game is done with it
  const std::string text = Error_Of_Pass();
  EXPECT_EQ(text.rfind("'abc' is not a valid integer value", 0), 0u) << text;
  EXPECT_NE(text.find("RSResults0-failed-"), std::string::npos) << text;
  ASSERT_EQ(Stats().size(), 1u);
  EXPECT_EQ(Stats()[0].name(), "Nomad");
  const auto files = Game_Files();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].rfind("RSResults0-failed-", 0), 0u);
  EXPECT_EQ(Read_File(game_ / files[0]), Read_File(TALLYHAWK_FIXTURES "/bad_kills.log"));

  const PassOutcome again = Pass();
  EXPECT_TRUE(again.recorded.empty() && again.errors.empty()) << "a kept log is never read again";
  EXPECT_EQ(Stats()[0].games(), 1);
}

TEST_F(ReadResultsTest, UnknownGameTypeMergesNothingAndKeepsTheLog) {
  Write_File(log_, Result_Log("Deathmatch", {{"1", "A", "1", "1", "1", "1"}}));
  EXPECT_NE(Error_Of_Pass().find("is not a game type"), std::string::npos);
  EXPECT_FALSE(fs::exists("stats.log"));
  EXPECT_EQ(Game_Files().size(), 1u);
  EXPECT_FALSE(fs::exists(log_));
}

// What a log the game may still be writing looks like, and whether a pass waits for it.
TEST_F(ReadResultsTest, LogTheGameMayStillBeWritingWaits) {
  const std::string whole =
      Result_Log("Adversarial", {{"1", "A", "12", "1", "1", "1"}, {"1", "B", "2", "2", "2", "2"}});
  const std::size_t first_block_end = whole.find("--------", whole.find("End "));
  struct Case {
    const char* what;
    std::string content;
    int age_seconds;  // negative: a modification time in the future
    bool writer_open;
    bool waits;
  };
  const Case cases[] = {
      {"whole, closed", whole, 0, false, false},
      {"whole, still open", whole, 0, true, true},
      {"whole, still open long after its last change", whole, 60, true, true},
      {"cut at a block boundary, still open", whole.substr(0, first_block_end), 0, true, true},
      {"cut inside a number line", whole.substr(0, whole.find("12 ") + 1), 0, false, true},
      {"cut in the middle of a block", whole.substr(0, whole.size() - 30), 0, false, true},
      {"last line end missing", whole.substr(0, whole.size() - 2), 0, false, true},
      {"cut between CR and LF", whole.substr(0, whole.size() - 1), 0, false, false},
      {"cut inside a number line, long ago", whole.substr(0, whole.find("12 ") + 1), 10, false,
       false},
      {"cut short, changed a second from now", whole.substr(0, whole.size() - 30), -1, false, true},
      {"cut short, changed an hour from now", whole.substr(0, whole.size() - 30), -3600, false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDir dir;
    fs::create_directory(game_);
    Write_File(log_, c.content);
    Age(log_, c.age_seconds);
    const int writer = c.writer_open ? ::open(log_.string().c_str(), O_WRONLY | O_APPEND) : -1;
    const PassOutcome outcome = Pass();
    if (writer >= 0) ::close(writer);
    EXPECT_EQ(outcome.waiting, c.waits);
    EXPECT_EQ(fs::exists(log_), c.waits);
    if (c.waits) {
      EXPECT_TRUE(outcome.recorded.empty() && outcome.errors.empty());
      EXPECT_EQ(Read_File(log_), c.content);
    }
  }
}

TEST_F(ReadResultsTest, ClaimedLogsLeftByACrashAreMergedInTheOrderOfTheirClaims) {
  fs::copy_file(TALLYHAWK_FIXTURES "/adversarial_4.log",
                game_ / "RSResults0-20000101-100000-0002.claimed");
  fs::copy_file(TALLYHAWK_FIXTURES "/cooperative_2.log",
                game_ / "RSResults0-20000101-100000-0001.claimed");
  fs::copy_file(TALLYHAWK_FIXTURES "/adversarial_4.log", log_);
  const PassOutcome outcome = Pass();
  ASSERT_EQ(outcome.recorded.size(), 3u);
  EXPECT_EQ(outcome.recorded[0].game_type, "Cooperative");
  EXPECT_EQ(outcome.recorded[1].game_type, "Adversarial");
  EXPECT_EQ(outcome.recorded[2].game_type, "Adversarial");
  EXPECT_TRUE(Game_Files().empty());
  EXPECT_EQ(Stats()[0].games(), 2);
}

TEST_F(ReadResultsTest, SymlinkOrDirectoryIsNotFollowedNorTouched) {
  if (testing::kWindows) GTEST_SKIP() << "making a symbolic link needs a privilege on Windows";
  Write_File(dir_.path() / "outside.log",
             Result_Log("Adversarial", {{"1", "A", "1", "1", "1", "1"}}));
  fs::create_symlink(dir_.path() / "outside.log", log_);
  EXPECT_NE(Error_Of_Pass().find("not a regular file"), std::string::npos);
  EXPECT_TRUE(fs::is_symlink(log_));
  EXPECT_TRUE(fs::exists(dir_.path() / "outside.log"));
  EXPECT_FALSE(fs::exists("stats.log"));

  fs::remove(log_);
  fs::create_directory(log_);
  EXPECT_NE(Error_Of_Pass().find("not a regular file"), std::string::npos);
  EXPECT_TRUE(fs::is_directory(log_));
}

TEST_F(ReadResultsTest, LogThatCannotBeClaimedIsNotMerged) {
  if (testing::Privileged()) GTEST_SKIP() << "root renames in read-only directories";
  if (testing::kWindows) GTEST_SKIP() << "a read-only directory on Windows still takes renames";
  fs::copy_file(TALLYHAWK_FIXTURES "/adversarial_4.log", log_);
  ::chmod(game_.string().c_str(), 0555);
  EXPECT_NE(Error_Of_Pass().find("nothing was merged"), std::string::npos);
  ::chmod(game_.string().c_str(), 0755);
  EXPECT_FALSE(fs::exists("stats.log"));
  EXPECT_EQ(Players_Of_One_Game(), 4u);
}

// A game whose merge fails waits in the queue under a name of its own; the games after it are
// claimed and merged meanwhile, and it is merged once the stats file is put right.
TEST_F(ReadResultsTest, GameThatCannotBeMergedWaitsWhileNewerGamesAreMerged) {
  PlayerRecord minus_one = testing::Make_Record("Hawkeye", 5, 0, 1, 10);
  minus_one.set_deaths(-2);  // the game adds one death: -1
  struct Case {
    const char* what;
    std::function<void()> damage;
    std::function<void()> repair;
    const char* error;
  };
  const Case cases[] = {
      {"damaged stats file", [] { Write_File("stats.log", "short"); },
       [] { fs::remove("stats.log"); }, "\"stats.log\""},
      {"deaths -1", [&] { Write_File("stats.log", testing::Records_Bytes({minus_one})); },
       [] { fs::remove("stats.log"); },
       "Division by zero in \"stats.log\" for the player \"Hawkeye\""},
      {"stats file is a directory", [] { fs::create_directory("stats.log"); },
       [] { fs::remove("stats.log"); }, "\"stats.log\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDir dir;
    fs::create_directory(game_);
    c.damage();
    fs::copy_file(TALLYHAWK_FIXTURES "/adversarial_4.log", log_);
    ErrorsOnce once;

    PassOutcome outcome = Pass();
    ASSERT_EQ(outcome.errors.size(), 1u);
    EXPECT_NE(outcome.errors[0].find(c.error), std::string::npos) << outcome.errors[0];
    EXPECT_NE(outcome.errors[0].find("waits as"), std::string::npos) << outcome.errors[0];
    EXPECT_EQ(once.New(outcome.errors).size(), 1u);
    ASSERT_EQ(Queue().size(), 1u);
    const std::string waiting = Queue()[0];
    EXPECT_TRUE(waiting.starts_with("RSResults0-")) << waiting;
    EXPECT_NE(outcome.errors[0].find(waiting), std::string::npos);

    fs::copy_file(TALLYHAWK_FIXTURES "/cooperative_2.log", log_);  // the next game
    outcome = Pass();
    ASSERT_EQ(outcome.recorded.size(), 1u);
    EXPECT_EQ(outcome.recorded[0].game_type, "Cooperative");
    EXPECT_TRUE(once.New(outcome.errors).empty()) << "reported once";
    EXPECT_EQ(Queue(), std::vector<std::string>{waiting});

    fs::copy_file(TALLYHAWK_FIXTURES "/adversarial_4.log", log_);  // another of the same type
    outcome = Pass();
    EXPECT_EQ(outcome.errors.size(), 2u);
    EXPECT_EQ(once.New(outcome.errors).size(), 1u) << "the new game's error only";
    ASSERT_EQ(Queue().size(), 2u);
    EXPECT_EQ(Queue()[0], waiting);

    c.repair();
    outcome = Pass();
    EXPECT_TRUE(outcome.errors.empty());
    ASSERT_EQ(outcome.recorded.size(), 2u);
    EXPECT_TRUE(Game_Files().empty());
    EXPECT_EQ(Stats().size(), 4u);
    EXPECT_EQ(Stats()[0].games(), 2);
    EXPECT_EQ(Stats("coop_stats.log").size(), 2u);
  }
}

TEST(ErrorsOnceTest, AnErrorIsReportedAgainOnlyAfterAPassWithoutIt) {
  ErrorsOnce once;
  using Texts = std::vector<std::string>;
  EXPECT_EQ(once.New({"a", "b", "a"}), (Texts{"a", "b"}));
  EXPECT_EQ(once.New({"b", "c"}), Texts{"c"});
  EXPECT_EQ(once.New({"b"}), Texts{});
  EXPECT_EQ(once.New({}), Texts{});
  EXPECT_EQ(once.New({"b", "c"}), (Texts{"b", "c"}));
}

}  // namespace
}  // namespace tallyhawk
