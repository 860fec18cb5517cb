// hawkdesk's main window on Qt's offscreen platform, at 1,000, 10,000 and 100,000 players:
// Refresh Players (the list filled with every name, the totals set) and View Player Rankings
// (the ranking with the gauge moved and pending messages processed per record, then the first
// page of the rankings window).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/testing/scripted_dialogs.h"
#include "stats/player_record.h"
#include "utilities/window/form1.h"
#include "utilities/window/form2.h"

namespace tallyhawk {
namespace {

// A fresh directory holding a stats file of `count` players, current while it lives.
class StatsDir {
 public:
  explicit StatsDir(std::int64_t count) : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tallyhawk-bench-XXXXXX");
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    std::filesystem::current_path(path_);
    std::uint32_t state = 12345;
    const auto next = [&state](std::uint32_t bound) {
      state = state * 1664525u + 1013904223u;
      return static_cast<std::int32_t>((state >> 8) % bound);
    };
    std::ofstream out("stats.log", std::ios::binary);
    for (std::int64_t i = 0; i < count; ++i) {
      PlayerRecord record;
      record.set_name("player" + std::to_string(next(1 << 30)));
      record.set_games(1 + next(300));
      record.set_kills(next(2000));
      record.set_deaths(next(record.games() + 1));
      record.set_hitsum(next(100) * record.games());
      Derive_Values(record);
      out.write(reinterpret_cast<const char*>(record.bytes().data()), PlayerRecord::kSize);
    }
  }
  ~StatsDir() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(path_);
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

// The two windows as hawkdesk builds them, the main window shown with Adversarial selected.
struct Windows {
  Windows() {
    form1.Set_Rankings_Window(&form2);
    form1.show();
    form1.ComboBox1Change();
  }
  platform::ScriptedDialogs dialogs;  // an error report would show here instead of blocking
  hawkdesk::TForm1 form1;
  hawkdesk::TForm2 form2{form1.Player_Table(), &form1};
};

void BM_RefreshPlayers(benchmark::State& state) {
  StatsDir dir(state.range(0));
  Windows windows;
  for (auto _ : state) windows.form1.Button5Click();
  if (windows.form1.ListBox1->count() != state.range(0)) state.SkipWithError("names missing");
}
BENCHMARK(BM_RefreshPlayers)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ViewPlayerRankings(benchmark::State& state) {
  StatsDir dir(state.range(0));
  Windows windows;
  for (auto _ : state) windows.form1.Button4Click();
  if (windows.form1.Player_Table().LoadedCount() != state.range(0)) state.SkipWithError("lost");
  if (!windows.dialogs.shown().empty()) state.SkipWithError("an error was reported");
}
BENCHMARK(BM_ViewPlayerRankings)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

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
