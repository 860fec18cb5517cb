// The recording loop shared by the window and `tallyhawk record`: what it reports after each
// pass, how long it lets its program rest, when it ends, and the date it stamps records with.
// The program's calls are played by a script; what the game does between two passes happens
// in the rest.
#include "recorder/record_loop.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "tests/support/temp_dir.h"

namespace tallyhawk {
namespace {

namespace fs = std::filesystem;
using testing::Parse_Records;
using testing::Read_File;
using testing::Write_File;

// The system, with the user's short date written the way some regions write it.
class RegionalEnv final : public EnvWrapper {
 public:
  RegionalEnv() : EnvWrapper(Default_Env()) {}
  std::string Short_Date_Text(std::time_t) override { return "31.12.26"; }
};

class RecordLoopTest : public ::testing::Test {
 protected:
  RecordLoopTest() { fs::create_directory(game_); }

  // Puts a finished log in place, as the game leaves it when it closes the file.
  void Game_Ends(const char* fixture) {
    fs::copy_file(fixture, game_ / "incoming");
    fs::last_write_time(game_ / "incoming",
                        fs::file_time_type::clock::now() - std::chrono::seconds(10));
    fs::rename(game_ / "incoming", game_ / "RSResults0.log");
  }

  testing::TempDir dir_;
  fs::path game_ = dir_.path() / "game";
  RegionalEnv env_;
  ErrorsOnce errors_once_;
};

// One pass as the program saw it, and what the game does before the next.
struct Step {
  std::size_t recorded;    // games the pass recorded
  std::size_t new_errors;  // errors it let through
  int rest_ms;             // the rest the loop asked for after it
  std::function<void(const fs::path& game)> then;
};

TEST_F(RecordLoopTest, ReportsEachPassAndRestsAsItsOutcomeAsks) {
  const std::vector<Step> steps = {
      {0, 0, 100,  // nothing there: a short rest, in case the watch misses a log
       [&](const fs::path&) { Game_Ends(TALLYHAWK_FIXTURES "/adversarial_4.log"); }},
      {1, 0, 0,  // a game recorded: the next pass at once
       [&](const fs::path&) {
         fs::create_directory("coop_stats.log");  // a stats file that cannot be opened
         Game_Ends(TALLYHAWK_FIXTURES "/cooperative_2.log");
       }},
      {0, 1, 2000, [](const fs::path&) {}},  // only a failing merge waits: the long rest
      {0, 0, 2000,                           // the same error is not shown again
       [](const fs::path& game) {
         Write_File(game / "RSResults0.log", "Adversarial\r\n");  // the game is writing one
       }},
      {0, 0, 100,  // a log that may still be written: the short rest
       [&](const fs::path& game) {
         fs::remove(game / "RSResults0.log");
         fs::remove("coop_stats.log");  // put right
       }},
      {1, 0, 0, [](const fs::path&) {}},  // the waiting game
  };
  std::size_t pass = 0;
  Run_Record_Loop(env_, game_.string(), errors_once_,
                  {.report =
                       [&](const PassOutcome& outcome, const std::vector<std::string>& errors) {
                         ASSERT_LT(pass, steps.size());
                         SCOPED_TRACE("pass " + std::to_string(pass + 1));
                         EXPECT_EQ(outcome.recorded.size(), steps[pass].recorded);
                         EXPECT_EQ(errors.size(), steps[pass].new_errors);
                       },
                   .rest =
                       [&](int rest_ms) {
                         EXPECT_EQ(rest_ms, steps[pass].rest_ms) << "pass " << pass + 1;
                         steps[pass].then(game_);
                         ++pass;
                       },
                   .stop = [&] { return pass == steps.size(); }});

  EXPECT_EQ(pass, steps.size());
  for (const char* stats : {"stats.log", "coop_stats.log"}) {
    for (const PlayerRecord& record : Parse_Records(Read_File(stats)))
      EXPECT_EQ(record.date(), "31.12.26") << stats;
  }
}

TEST_F(RecordLoopTest, RunsOnePassWhenStoppedAtOnce) {
  Game_Ends(TALLYHAWK_FIXTURES "/adversarial_4.log");
  std::vector<std::string> calls;
  Run_Record_Loop(env_, game_.string(), errors_once_,
                  {.report = [&](const PassOutcome&,
                                 const std::vector<std::string>&) { calls.push_back("report"); },
                   .rest = [&](int) { calls.push_back("rest"); },
                   .stop =
                       [&] {
                         calls.push_back("stop");
                         return true;
                       }});
  EXPECT_EQ(calls, (std::vector<std::string>{"report", "rest", "stop"}));
  EXPECT_EQ(Parse_Records(Read_File("stats.log")).size(), 4u);
}

// The window's nested runs share one ErrorsOnce: a lasting error is shown once across runs.
TEST_F(RecordLoopTest, ErrorsOnceSpansRunsThatShareIt) {
  fs::create_directory("stats.log");
  Game_Ends(TALLYHAWK_FIXTURES "/adversarial_4.log");
  std::vector<std::size_t> shown;
  for (int run = 0; run < 2; ++run) {
    Run_Record_Loop(
        env_, game_.string(), errors_once_,
        {.report = [&](const PassOutcome&,
                       const std::vector<std::string>& errors) { shown.push_back(errors.size()); },
         .rest = [](int) {},
         .stop = [] { return true; }});
  }
  EXPECT_EQ(shown, (std::vector<std::size_t>{1, 0}));
}

}  // namespace
}  // namespace tallyhawk
