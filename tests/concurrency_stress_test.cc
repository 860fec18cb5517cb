// The recorder merging many games in one process while another process ranks, bulk-deletes,
// deletes a player and undoes that over and over: no game is lost to a rewrite or an undo,
// none is counted twice, and the history holds every game once. Several recorders on one game
// directory: each game is claimed once. A league importing a copy of their history that a
// sync tool keeps in step while they record: each game once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <thread>

#include "tests/support/result_log.h"
#include "tests/support/run_cli.h"
#include "tests/support/temp_dir.h"

namespace tallyhawk {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::LogBlock;
using testing::Parse_Records;
using testing::Read_File;
using testing::Result_Log;
using testing::Run_Cli;
using testing::Write_File;

constexpr int kGames = 120;
constexpr int kPlayersPerGame = 4;
constexpr int kPool = 10;

// Starts `tallyhawk ARGS...` in the background; returns its process id.
pid_t Spawn_Cli(const std::vector<std::string>& args) {
  const pid_t child = ::fork();
  if (child == 0) {
    std::vector<char*> argv = {const_cast<char*>(TALLYHAWK_CLI)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const int null_fd = ::open("/dev/null", O_WRONLY);
    ::dup2(null_fd, 1);
    ::execv(TALLYHAWK_CLI, argv.data());
    ::_exit(127);
  }
  return child;
}

int Wait_For(pid_t child) {
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(ConcurrencyStressTest, RewritesNeverLoseAMerge) {
  testing::TempDir dir;
  fs::create_directory("game");
  // The recorder deletes stale logs when it starts: wait for that before the first game.
  Write_File("game/RSResults5.log", "stale");
  const pid_t recorder = Spawn_Cli({"record", "--game-dir", "game"});
  while (fs::exists("game/RSResults5.log")) std::this_thread::sleep_for(1ms);

  // The rewriter, until told to stop and then to the end of a round: ranks, bulk-deletes (a
  // threshold that removes nothing), deletes a player and undoes that deletion.
  const pid_t rewriter = ::fork();
  if (rewriter == 0) {
    const std::vector<std::string> rounds[] = {
        {"rank", "--type", "Adversarial", "--by", "Kills"},
        {"delete-players", "--type", "Adversarial", "--by", "Games Played", "--max", "0"},
        {"delete-player", "--type", "Adversarial", "Player3"},
        {"undo", "--type", "Adversarial"},
    };
    for (int round = 0; round % 4 != 0 || !fs::exists("stop"); ++round) {
      const auto result = Run_Cli(rounds[round % 4]);
      if (result.status != 0 && fs::exists("stats.log")) ::_exit(1 + round % 4);
    }
    ::_exit(0);
  }

  std::map<std::string, int> expected;
  for (int game = 0; game < kGames; ++game) {
    std::vector<LogBlock> blocks;
    for (int p = 0; p < kPlayersPerGame; ++p) {
      const std::string name = "Player" + std::to_string((game * 3 + p) % kPool);
      blocks.push_back({"1", name, "1", "50", "10", "1"});
      ++expected[name];
    }
    Write_File("game/RSResults0.tmp", Result_Log("Adversarial", blocks));
    fs::rename("game/RSResults0.tmp", "game/RSResults0.log");  // the log appears whole
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (fs::exists("game/RSResults0.log") && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(1ms);
    ASSERT_FALSE(fs::exists("game/RSResults0.log")) << "game " << game << " was not recorded";
  }
  // The last log is claimed; wait until its journal is done.
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (!fs::is_empty("game") && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(1ms);

  Write_File("stop", "");
  EXPECT_EQ(Wait_For(rewriter), 0) << "a rewrite failed";
  ::kill(recorder, SIGTERM);
  EXPECT_EQ(Wait_For(recorder), 0);

  const auto games_of_names = [] {
    std::map<std::string, int> recorded;
    for (const PlayerRecord& record : Parse_Records(Read_File("stats.log"))) {
      if (!record.is_blank()) recorded[record.name()] += record.games();
    }
    return recorded;
  };
  EXPECT_EQ(games_of_names(), expected);
  const auto history = Run_Cli({"history", "--type", "Adversarial"});
  EXPECT_EQ(std::count(history.out.begin(), history.out.end(), '\n'), kGames);
  ASSERT_EQ(Run_Cli({"rebuild", "--type", "Adversarial", "--yes"}).status, 0);
  EXPECT_EQ(games_of_names(), expected) << "the history holds every game once";
}

// Recorders sharing one game directory (and here one working directory), each claiming the logs
// the game drops there as fast as it can: every game is claimed by one of them only and recorded
// exactly once, and none of them meets an error.
TEST(ConcurrencyStressTest, RecordersSharingAGameDirectoryRecordEveryGameOnce) {
  constexpr int kRecorders = 3;
  constexpr int kLogs = 400;
  testing::TempDir dir;
  fs::create_directory("game");
  // A folder where the log belongs is an error each recorder reports once it runs its passes
  // (after deleting the logs it found when it started): then the first game may come.
  fs::create_directory("game/RSResults0.log");
  const std::string folder_error =
      "\"game/RSResults0.log\" is not a regular file; it was left as it is\n";
  std::vector<std::unique_ptr<testing::CliProcess>> recorders;
  for (int i = 0; i < kRecorders; ++i) {
    recorders.push_back(std::make_unique<testing::CliProcess>(
        std::vector<std::string>{"record", "--game-dir", "game"}));
  }
  for (const auto& recorder : recorders)
    ASSERT_TRUE(testing::Wait_Until([&] { return recorder->Err() == folder_error; }, 20s));
  fs::remove("game/RSResults0.log");

  for (int game = 0; game < kLogs; ++game) {
    const std::string name = "Player" + std::to_string(game % kPool);
    Write_File("game/RSResults0.tmp",
               Result_Log("Adversarial", {{"1", name, "1", "50", "10", "1"}}));
    fs::rename("game/RSResults0.tmp", "game/RSResults0.log");  // the log appears whole
    ASSERT_TRUE(testing::Wait_Until([] { return !fs::exists("game/RSResults0.log"); }, 20s))
        << "game " << game << " was not claimed";
  }
  ASSERT_TRUE(testing::Wait_Until([] { return fs::is_empty("game"); }, 60s)) << "games wait";
  for (const auto& recorder : recorders) {
    EXPECT_EQ(recorder->Stop(SIGTERM, 20s), 0);
    EXPECT_EQ(recorder->Err(), folder_error);
  }

  int games = 0;
  for (const PlayerRecord& record : Parse_Records(Read_File("stats.log"))) games += record.games();
  EXPECT_EQ(games, kLogs) << "a game was lost or counted twice";
  const auto history = Run_Cli({"history", "--type", "Adversarial"});
  EXPECT_EQ(std::count(history.out.begin(), history.out.end(), '\n'), kLogs);
}

// What a file-sync tool does while two recorders share one working directory: it copies the
// history's files to another folder in place, so that a copy may be read half-written, and
// keeps a state file of its own in the folder it watches. A league that imports the copy over
// and over, and once more after the last copy, has every game once, as the recorders have.
TEST(ConcurrencyStressTest, ALeagueImportsASyncedHistoryWhileTwoRecordersWrite) {
  constexpr int kLogs = 60;
  testing::TempDir dir;
  fs::create_directories("server/game");
  fs::create_directories("mirror/Tallyhawk.history");
  fs::create_directory("league");
  // The first game comes once both recorders run their passes (see above).
  fs::create_directory("server/game/RSResults0.log");
  const std::string folder_error =
      "\"game/RSResults0.log\" is not a regular file; it was left as it is\n";
  std::vector<std::unique_ptr<testing::CliProcess>> recorders;
  for (int i = 0; i < 2; ++i) {
    recorders.push_back(std::make_unique<testing::CliProcess>(
        std::vector<std::string>{"-C", "server", "record", "--game-dir", "game"}));
  }
  for (const auto& recorder : recorders)
    ASSERT_TRUE(testing::Wait_Until([&] { return recorder->Err() == folder_error; }, 20s));
  fs::remove("server/game/RSResults0.log");
  const auto copy_history = [] {
    std::error_code error;  // a file removed or renamed while listed is passed over
    for (const auto& file : fs::directory_iterator("server/Tallyhawk.history", error)) {
      const std::string name = file.path().filename().string();
      if (!name.ends_with(".game")) continue;
      std::string bytes;
      try {
        bytes = Read_File(file.path());
      } catch (const std::exception&) {
        continue;
      }
      const fs::path copy = fs::path("mirror/Tallyhawk.history") / name;
      if (fs::exists(copy) && fs::file_size(copy) == bytes.size()) continue;
      Write_File(copy, bytes.substr(0, bytes.size() / 2));  // read by an import meanwhile
      Write_File(copy, bytes);
    }
    Write_File("server/Tallyhawk.history/.sync-state", "copied");
  };
  std::atomic<bool> recording{true};
  std::thread sync([&] {
    while (recording) copy_history();
  });

  for (int game = 0; game < kLogs; ++game) {
    // Different games have different logs: the same bytes would be the same game.
    const std::string name = "Player" + std::to_string(game % kPool);
    Write_File("server/game/RSResults0.tmp",
               Result_Log("Adversarial", {{"1", name, "1", "50", std::to_string(game), "1"}}));
    fs::rename("server/game/RSResults0.tmp", "server/game/RSResults0.log");
    ASSERT_TRUE(testing::Wait_Until([] { return !fs::exists("server/game/RSResults0.log"); }, 20s));
    if (game % 6 == 5) {
      const auto imported =
          Run_Cli({"-C", "league", "import", "--from", "../mirror/Tallyhawk.history"});
      EXPECT_EQ(imported.status, 0) << imported.err;
    }
  }
  ASSERT_TRUE(testing::Wait_Until([] { return fs::is_empty("server/game"); }, 60s));
  for (const auto& recorder : recorders) {
    EXPECT_EQ(recorder->Stop(SIGTERM, 20s), 0);
    EXPECT_EQ(recorder->Err(), folder_error);
  }
  recording = false;
  sync.join();
  copy_history();
  const auto last = Run_Cli({"-C", "league", "import", "--from", "../mirror/Tallyhawk.history"});
  EXPECT_EQ(last.status, 0) << last.err;
  EXPECT_EQ(last.err, "");

  const auto games_of_names = [](const std::string& file) {
    std::map<std::string, int> recorded;
    for (const PlayerRecord& record : Parse_Records(Read_File(file)))
      recorded[record.name()] += record.games();
    return recorded;
  };
  EXPECT_EQ(games_of_names("league/stats.log"), games_of_names("server/stats.log"));
  int games = 0;
  for (const auto& [name, count] : games_of_names("league/stats.log")) games += count;
  EXPECT_EQ(games, kLogs) << "a game was lost or counted twice";
  const auto history = Run_Cli({"-C", "league", "history", "--type", "Adversarial"});
  EXPECT_EQ(std::count(history.out.begin(), history.out.end(), '\n'), kLogs);
}

}  // namespace
}  // namespace tallyhawk
