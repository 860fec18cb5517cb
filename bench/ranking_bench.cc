// Ranking against its I/O floor: ranking a stats file (lock, read, derive, sort, write
// "work.dat", flush, rename) beside plainly reading the same file and replacing it with the same
// records (read, write "work.dat", flush, rename), at 1,000, 10,000 and 100,000 records.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "stats/stats_file.h"
#include "utilities/ranking.h"

namespace tallyhawk {
namespace {

constexpr const char* kStatsPath = "stats.log";

// Records with varied figures from a fixed pseudo-random sequence, in no particular order.
std::vector<PlayerRecord> Sample_Records(std::int64_t count) {
  std::uint32_t state = 12345;
  const auto next = [&state](std::uint32_t bound) {
    state = state * 1664525u + 1013904223u;
    return static_cast<std::int32_t>((state >> 8) % bound);
  };
  std::vector<PlayerRecord> records(static_cast<std::size_t>(count));
  for (std::int64_t i = 0; i < count; ++i) {
    PlayerRecord& record = records[static_cast<std::size_t>(i)];
    record.set_name("player" + std::to_string(i));
    record.set_date("12/16/2026");
    record.set_games(1 + next(300));
    record.set_kills(next(2000));
    record.set_deaths(next(record.games() + 1));
    record.set_hitsum(next(100) * record.games());
    record.set_fired(next(200000));
    record.set_taken(next(20000));
    Derive_Values(record);
  }
  return records;
}

// A fresh directory, the current one while the benchmark runs.
class BenchDir {
 public:
  BenchDir() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tallyhawk-bench-XXXXXX");
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    std::filesystem::current_path(path_);
  }
  ~BenchDir() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(path_);
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

void BM_IoFloor(benchmark::State& state) {
  BenchDir dir;
  FileSystem& fs = Real_File_System();
  Replace_Stats_File(fs, kStatsPath, Sample_Records(state.range(0)));
  for (auto _ : state) {
    const std::vector<PlayerRecord> records = *Read_Stats_File(fs, kStatsPath);
    Replace_Stats_File(fs, kStatsPath, records);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Rank(benchmark::State& state) {
  BenchDir dir;
  FileSystem& fs = Real_File_System();
  const std::vector<PlayerRecord> unranked = Sample_Records(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    Replace_Stats_File(fs, kStatsPath, unranked);  // every ranking starts from file order
    state.ResumeTiming();
    benchmark::DoNotOptimize(Rank_Players(fs, kStatsPath, RankKey::kSkillPoints, {}));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_IoFloor)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rank)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tallyhawk

BENCHMARK_MAIN();
