// tallyhawk record: one pass run in process by the program's dispatcher; the recording loop,
// its stop requests and -C as a program.
#include <gtest/gtest.h>

#include <csignal>

#include "cli/stop_request.h"
#include "tests/support/piece_writer.h"
#include "tests/support/result_log.h"
#include "tests/support/run_cli.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"

namespace tallyhawk {
namespace {

namespace fs = std::filesystem;
using testing::CliProcess;
using testing::PieceWriter;
using testing::Read_File;
using testing::Run_Cli;
using testing::Run_Command;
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
  Env& env_ = Default_Env();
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
  const auto result = Run_Command(env_, {"record", "--once"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(fs::file_size("coop_stats.log"), 2u * 96);
}

TEST_F(CliRecordTest, ConversionErrorExitsOneWithTheText) {
  fs::copy_file(TALLYHAWK_FIXTURES "/bad_kills.log", game_ / "RSResults0.log");
  const auto result = Run_Command(env_, {"record", "--once", "--game-dir", game_.string()});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err.rfind("'abc' is not a valid integer value", 0), 0u) << result.err;
  EXPECT_EQ(fs::file_size("stats.log"), 96u);
}

// A log that looks unfinished may be a game's still being written, with the file closed between
// pieces: one pass leaves it for the next run and says so, until it has not changed for 30 s;
// then it is read as it is.
TEST_F(CliRecordTest, OncePassLeavesALogThatLooksUnfinishedUntilItSettles) {
  const fs::path log = game_ / "RSResults0.log";
  // Ends in an extra empty line: the start of a block cut short.
  Write_File(log, testing::Result_Log("Adversarial", {{"1", "A", "1", "1", "1", "1"},
                                                      {"2", "B", "2", "2", "2", "2"}}) +
                      "\r\n");
  auto result = Run_Command(env_, {"record", "--once", "--game-dir", game_.string()});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "");
  const std::string log_name = env_.Join_Path(game_.string(), "RSResults0.log");
  EXPECT_EQ(result.err, std::string(1, '"').append(log_name).append(
                            "\" may still be written by the game; it waits for the next run\n"));
  EXPECT_TRUE(fs::exists(log));
  EXPECT_FALSE(fs::exists("stats.log"));

  fs::last_write_time(log, fs::file_time_type::clock::now() - std::chrono::seconds(31));
  result = Run_Command(env_, {"record", "--once", "--game-dir", game_.string()});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err.rfind("'' is not a valid integer value", 0), 0u) << result.err;
  EXPECT_EQ(fs::file_size("stats.log"), 2u * 96) << "every whole block is merged";
}

// One pass returns while a process holds the log open for writing (here the test itself): the
// log waits for the next run, and nothing failed.
TEST_F(CliRecordTest, OncePassReturnsWhileTheLogIsHeldOpen) {
  fs::copy_file(TALLYHAWK_FIXTURES "/adversarial_4.log", game_ / "RSResults0.log");
  const std::string log = (game_ / "RSResults0.log").string();
  {
    const auto writer = env_.Open(log, OpenMode::kReadWrite);
    testing::CliOptions options;
    options.time_limit_seconds = 20;  // a pass that waits for the writer is killed
    const auto result = Run_Cli({"record", "--once", "--game-dir", game_.string()}, options);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("it waits for the next run"), std::string::npos) << result.err;
  }
  const auto result = Run_Command(env_, {"record", "--once", "--game-dir", game_.string()});
  EXPECT_EQ(result.out, "Adversarial: 4 players recorded\n");
  EXPECT_TRUE(fs::is_empty(game_));
}

// A game log of six players and the ways a game may write it: in pieces a few milliseconds
// to 1.5 s apart, keeping the file open between them, a piece ending inside a number line or
// at a block boundary; or closing the file for a pause longer than 2 s inside a number line.
struct WritingPlan {
  const char* what;
  std::vector<PieceWriter::Piece> pieces;
};

std::string Six_Player_Log() {
  std::vector<testing::LogBlock> blocks;
  for (int n = 1; n <= 6; ++n)
    blocks.push_back({"1", "P" + std::to_string(n), "12", "1", "1", "1"});
  return testing::Result_Log("Adversarial", blocks);
}

std::vector<WritingPlan> Writing_Plans() {
  const std::string log = Six_Player_Log();
  const std::size_t in_number = log.find("12 ", log.find("P3")) + 1;  // "...Kills:   1"
  const std::size_t block_boundary = log.find("--------", log.find("P4"));
  return {
      {"a piece ends inside a number line", {{in_number, 0ms}, {log.size(), 1500ms}}},
      {"a piece ends at a block boundary", {{block_boundary, 0ms}, {log.size(), 1500ms}}},
      {"pieces a few ms apart",
       {{100, 0ms},
        {in_number, 3ms},
        {block_boundary, 8ms},
        {log.size() - 1, 2ms},
        {log.size(), 600ms}}},
      {"closed inside a number line for 2.5 s", {{in_number, 0ms}, {log.size(), 2500ms, true}}},
  };
}

// Every player of a log the game wrote in pieces is recorded once, and nothing is kept aside.
void Expect_Whole_Game_Recorded(const fs::path& game) {
  ASSERT_TRUE(fs::exists("stats.log"));
  const auto records = testing::Parse_Records(Read_File("stats.log"));
  ASSERT_EQ(records.size(), 6u);
  for (const PlayerRecord& record : records) {
    EXPECT_EQ(record.games(), 1) << record.name();
    EXPECT_EQ(record.kills(), 12) << record.name();
  }
  EXPECT_TRUE(fs::is_empty(game));
}

TEST_F(CliRecordTest, LogWrittenInPiecesIsRecordedWholeByTheLoop) {
  for (const WritingPlan& plan : Writing_Plans()) {
    SCOPED_TRACE(plan.what);
    testing::TempDir dir;
    Write_File(game_ / "RSResults1.log", "old");
    CliProcess recorder({"record", "--game-dir", game_.string()});
    ASSERT_TRUE(Gone(game_ / "RSResults1.log"));  // started: stale logs are gone
    PieceWriter writer(game_ / "RSResults0.log", Six_Player_Log(), plan.pieces);
    ASSERT_TRUE(writer.Wait());
    ASSERT_TRUE(Printed(recorder, "Adversarial: 6 players recorded\n"));
    EXPECT_EQ(recorder.Stop(SIGTERM, kPatience), 0);
    EXPECT_EQ(recorder.Out(), "Adversarial: 6 players recorded\n");
    EXPECT_EQ(recorder.Err(), "");
    Expect_Whole_Game_Recorded(game_);
  }
}

// Passes run one after the other, as from cron, while the game writes: each leaves the log
// until it is whole.
TEST_F(CliRecordTest, LogWrittenInPiecesIsRecordedWholeByPassesRunOnce) {
  for (const WritingPlan& plan : Writing_Plans()) {
    SCOPED_TRACE(plan.what);
    testing::TempDir dir;
    PieceWriter writer(game_ / "RSResults0.log", Six_Player_Log(), plan.pieces);
    ASSERT_TRUE(Wait_Until([&] { return fs::exists(game_ / "RSResults0.log"); }, kPatience));
    const auto recorded = [&] {
      const auto result = Run_Command(env_, {"record", "--once", "--game-dir", game_.string()});
      EXPECT_EQ(result.status, 0) << result.err;
      return !result.out.empty();
    };
    ASSERT_TRUE(Wait_Until(recorded, kPatience, 20ms));
    ASSERT_TRUE(writer.Wait());
    Expect_Whole_Game_Recorded(game_);
  }
}

// A log whose modification time lies an hour ahead (a wrong clock, a copied file) is taken as
// it is: one pass does not wait for the clock, and the loop does not wait for ever.
TEST_F(CliRecordTest, ModificationTimeInTheFutureDoesNotHoldTheLogBack) {
  const std::string log = Six_Player_Log();
  const std::string cut = log.substr(0, log.find("12 ", log.find("P3")) + 1);  // in a number
  const auto an_hour_ahead = fs::file_time_type::clock::now() + std::chrono::hours(1);
  for (const bool once : {true, false}) {
    SCOPED_TRACE(once ? "--once" : "loop");
    testing::TempDir dir;
    const auto game_ends = [&] {
      Write_File(game_ / "incoming", cut);
      fs::last_write_time(game_ / "incoming", an_hour_ahead);
      fs::rename(game_ / "incoming", game_ / "RSResults0.log");
    };
    std::vector<std::string> args = {"record", "--game-dir", game_.string()};
    if (once) {
      args.push_back("--once");
      game_ends();
    } else {
      Write_File(game_ / "RSResults1.log", "old");
    }
    CliProcess recorder(args);
    if (!once) {
      ASSERT_TRUE(Gone(game_ / "RSResults1.log"));  // started: stale logs are gone
      game_ends();
    }
    ASSERT_TRUE(Printed(recorder, "is not a valid integer value", true));
    EXPECT_EQ(recorder.Stop(once ? 0 : SIGTERM, kPatience), once ? 1 : 0);  // 0: only waits
    const auto files = [&] {
      std::vector<std::string> names;
      for (const auto& entry : fs::directory_iterator(game_))
        names.push_back(entry.path().filename().string());
      return names;
    }();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(files[0].starts_with("RSResults0-failed-")) << files[0];
    fs::remove(game_ / files[0]);
  }
}

TEST_F(CliRecordTest, GameDirectoryThatDoesNotExistIsAnError) {
  const std::string missing = (dir_.path() / "no such dir").string();
  const auto result = Run_Command(env_, {"record", "--once", "--game-dir", missing});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("\"" + missing + "\""), std::string::npos) << result.err;
  Write_File("Tallyhawk.inf", missing);
  EXPECT_EQ(Run_Command(env_, {"record", "--once"}).status, 1);
}

// The setting file's line end, whatever it is, is not part of the game directory.
TEST_F(CliRecordTest, SettingFileLineEndsAreNotPartOfTheDirectory) {
  for (const char* line_end : {"", "\n", "\r\n", "\r", "\n\n"}) {
    SCOPED_TRACE(::testing::PrintToString(std::string(line_end)));
    Write_File("Tallyhawk.inf", game_.string() + line_end);
    fs::copy_file(TALLYHAWK_FIXTURES "/cooperative_2.log", game_ / "RSResults0.log");
    const auto result = Run_Command(env_, {"record", "--once"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "Cooperative: 2 players recorded\n");
    EXPECT_TRUE(fs::is_empty(game_));
  }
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
    const auto result = Run_Command(env_, args);
    EXPECT_EQ(result.status, 2) << (args.empty() ? "" : args[0]) << ": " << result.err;
    EXPECT_FALSE(result.err.empty());
  }
}

TEST_F(CliRecordTest, HelpAndVersion) {
  EXPECT_EQ(Run_Command(env_, {"--help"}).status, 0);
  EXPECT_NE(Run_Command(env_, {"--help"}).out.find("record"), std::string::npos);
  EXPECT_EQ(Run_Command(env_, {"--version"}).out, "tallyhawk 3.3\n");
}

#ifndef _WIN32  // stop requests are console events on Windows
volatile std::sig_atomic_t signals_seen = 0;
extern "C" void See_Signal(int) { signals_seen = signals_seen + 1; }

// While the loop runs, a stop request only sets the flag; once it ends, the handling that was in
// place before is back, so that recording leaves nothing behind in the process that ran it.
TEST(StopRequestsTest, CaughtWhileRecordingAndHandedBackAfter) {
  for (const int signal : {SIGINT, SIGTERM}) {
    signals_seen = 0;
    const auto previous = std::signal(signal, See_Signal);
    {
      const cli::StopRequests stop;
      EXPECT_FALSE(stop.Requested());
      std::raise(signal);
      EXPECT_TRUE(stop.Requested()) << signal;
      EXPECT_EQ(signals_seen, 0) << signal;
    }
    std::raise(signal);
    EXPECT_EQ(signals_seen, 1) << signal;
    EXPECT_FALSE(cli::StopRequests().Requested()) << "each catch starts without a request";
    std::signal(signal, previous);
  }
}
#endif

}  // namespace
}  // namespace tallyhawk
