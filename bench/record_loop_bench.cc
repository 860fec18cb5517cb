// The recording loop of `tallyhawk record` as a process of its own, watched from outside:
//
//   BM_RecordIdle        recording on, no game for 10 s: the process's CPU time (utime + stime
//                        from /proc/<pid>/stat) per wall time, in percent of one core
//   BM_RecordLatency/n   20 games end at random moments (50-300 ms apart) while the stats file
//                        holds n records: from the moment a finished 16-player log is renamed
//                        into the game directory to the moment its pass is done (neither the
//                        log nor its claim is left in the directory), median and largest of the 20
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "bench/bench_support.h"
#include "recorder/read_results.h"
#include "stats/stats_file.h"

namespace tallyhawk::bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kGames = 20;
constexpr int kPlayers = 16;

// `tallyhawk record` over the game directory `game_dir`, working in the current directory;
// stopped with SIGTERM when the object goes.
class RecorderProcess {
 public:
  explicit RecorderProcess(const fs::path& game_dir) {
    pid_ = ::fork();
    if (pid_ == 0) {
      std::freopen("/dev/null", "w", stdout);
      ::execl(TALLYHAWK_CLI, TALLYHAWK_CLI, "record", "--game-dir", game_dir.c_str(), nullptr);
      ::_exit(127);
    }
    std::this_thread::sleep_for(500ms);  // started, first pass done
  }
  ~RecorderProcess() {
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  RecorderProcess(const RecorderProcess&) = delete;
  RecorderProcess& operator=(const RecorderProcess&) = delete;

  // User and system CPU time the process has used so far.
  double Cpu_Seconds() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));  // from field 3, the state
    std::string field;
    for (int n = 3; n < 14; ++n) fields >> field;
    long utime = 0;
    long stime = 0;
    fields >> utime >> stime;
    return double(utime + stime) / double(::sysconf(_SC_CLK_TCK));
  }

 private:
  pid_t pid_ = -1;
};

void BM_RecordIdle(benchmark::State& state) {
  BenchDir dir;
  fs::create_directory("game");
  RecorderProcess recorder(dir.path() / "game");
  for (auto _ : state) {
    const double cpu_start = recorder.Cpu_Seconds();
    const Clock::time_point start = Clock::now();
    std::this_thread::sleep_for(10s);
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(wall);
    state.counters["cpu_percent"] = 100 * (recorder.Cpu_Seconds() - cpu_start) / wall;
  }
}

void BM_RecordLatency(benchmark::State& state) {
  BenchDir dir;
  const std::int64_t count = state.range(0);
  Replace_Stats_File(Default_Env(), "stats.log", Sample_Records(count));
  const std::int32_t games_before = Sample_Records(count).back().games();
  const fs::path game = dir.path() / "game";
  fs::create_directory(game);
  const std::string log = Result_Log_Of(Spread_Names(count, kPlayers));
  const fs::path finished = game / kResultsLogName;

  RecorderProcess recorder(game);
  std::vector<double> latencies_ms;
  std::mt19937 random(7);
  std::uniform_int_distribution<int> pause_ms(50, 300);
  for (auto _ : state) {
    for (int n = 0; n < kGames; ++n) {
      std::this_thread::sleep_for(std::chrono::milliseconds(pause_ms(random)));
      std::ofstream(game / "RSResults0.tmp", std::ios::binary) << log;
      fs::rename(game / "RSResults0.tmp", finished);
      const Clock::time_point ended = Clock::now();
      while (!fs::is_empty(game)) std::this_thread::sleep_for(100us);  // the log or its claim
      latencies_ms.push_back(
          std::chrono::duration<double, std::milli>(Clock::now() - ended).count());
    }
  }
  const std::vector<PlayerRecord> merged = *Read_Stats_File(Default_Env(), "stats.log");
  if (merged.size() != std::size_t(count) || merged.back().games() != games_before + kGames)
    state.SkipWithError("the games were not merged once each");
  std::sort(latencies_ms.begin(), latencies_ms.end());
  const std::size_t middle = latencies_ms.size() / 2;
  state.counters["median_ms"] = (latencies_ms[middle - 1] + latencies_ms[middle]) / 2;
  state.counters["max_ms"] = latencies_ms.back();
}

BENCHMARK(BM_RecordIdle)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordLatency)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tallyhawk::bench

BENCHMARK_MAIN();
