// What hawkrec's recording loop costs while it waits for games, and how soon it merges a log
// the game has finished. The loop runs in the window on the main thread, as in the program
// (Qt's offscreen platform); a second thread plays the game and the user.
//
//   BM_IdleRecording   recording on, no game: CPU time of the process per wall time
//   BM_LogLatency/0    the game moves a finished log into its directory
//   BM_LogLatency/1    the game writes the log in place (created, written, closed)
//                      latency: from the log being complete to its players being merged
//   BM_EmptyPass       one pass of the reader over a directory without a log
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QCheckBox>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "recorder/read_results.h"
#include "recorder/window/form1.h"

namespace tallyhawk {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using hawkrec::TForm1;
using namespace std::chrono_literals;

double Cpu_Seconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

std::string File_Text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A fresh working directory with a game directory that the window has read from its setting.
class Scene {
 public:
  Scene() : previous_(fs::current_path()) {
    std::string pattern = (fs::temp_directory_path() / "hawkrec-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    home_ = pattern;
    fs::current_path(home_);
    fs::create_directory(game());
    std::ofstream("Tallyhawk.inf", std::ios::binary) << game().string();
    form_.FormActivate();
  }
  ~Scene() {
    fs::current_path(previous_);
    fs::remove_all(home_);
  }

  fs::path game() const { return home_ / "game"; }
  TForm1& form() { return form_; }

  // Runs the recording loop until `player` (on its own thread) returns; then switches it off.
  template <class Player>
  void Record_While(Player player) {
    std::thread other([&] {
      player();
      QMetaObject::invokeMethod(
          form_.CheckBox1, [this] { form_.CheckBox1->click(); }, Qt::QueuedConnection);
    });
    form_.CheckBox1->click();  // on; returns when switched off
    other.join();
  }

 private:
  fs::path previous_;
  fs::path home_;
  TForm1 form_;
};

void BM_IdleRecording(benchmark::State& state) {
  Scene scene;
  double cpu = 0;
  double wall = 0;
  for (auto _ : state) {
    const double cpu_start = Cpu_Seconds();
    const Clock::time_point start = Clock::now();
    scene.Record_While([] { std::this_thread::sleep_for(3s); });
    wall = std::chrono::duration<double>(Clock::now() - start).count();
    cpu = Cpu_Seconds() - cpu_start;
    state.SetIterationTime(wall);
  }
  state.counters["cpu_%_of_a_core"] = 100 * cpu / wall;
}
BENCHMARK(BM_IdleRecording)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LogLatency(benchmark::State& state) {
  const bool in_place = state.range(0) == 1;
  const std::string log = File_Text(TALLYHAWK_FIXTURES "/adversarial_4.log");
  Scene scene;
  const fs::path target = scene.game() / "RSResults0.log";
  std::vector<double> latencies_ms;

  for (auto _ : state) {
    scene.Record_While([&] {
      std::mt19937 random(7);
      std::uniform_int_distribution<int> pause_ms(20, 150);  // games end at any moment
      for (int game = 0; game < 25; ++game) {
        std::this_thread::sleep_for(std::chrono::milliseconds(pause_ms(random)));
        if (in_place) {
          std::ofstream(target, std::ios::binary) << log;
        } else {
          std::ofstream(scene.game() / "finished.tmp", std::ios::binary) << log;
          fs::rename(scene.game() / "finished.tmp", target);
        }
        const Clock::time_point complete = Clock::now();
        while (!fs::is_empty(scene.game())) std::this_thread::sleep_for(100us);  // log or claim
        latencies_ms.push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - complete).count());
      }
    });
  }
  std::sort(latencies_ms.begin(), latencies_ms.end());
  double sum = 0;
  for (double latency : latencies_ms) sum += latency;
  state.counters["mean_ms"] = sum / latencies_ms.size();
  state.counters["median_ms"] = latencies_ms[latencies_ms.size() / 2];
  state.counters["max_ms"] = latencies_ms.back();
  state.counters["games"] = latencies_ms.size();
}
BENCHMARK(BM_LogLatency)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_EmptyPass(benchmark::State& state) {
  Scene scene;
  const std::string game = scene.game().string();
  for (auto _ : state) {
    benchmark::DoNotOptimize(Read_Results(Default_Env(), game, {.date_text = "12/16/2026"}));
  }
}
BENCHMARK(BM_EmptyPass)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tallyhawk

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
