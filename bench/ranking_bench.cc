// Ranking against its I/O floor and against the sweep ranking, at 1,000, 10,000 and 100,000
// records:
//
//   BM_IoFloor/n         reading the stats file and replacing it with the same records (read,
//                        write "work.dat", flush, rename): what any ranking must at least do
//   BM_Rank/n            Rank_Players by skill points (lock, read, derive, sort, write
//                        "work.dat", flush, rename)
//   BM_SweepRank/n/v     the sweep ranking (bench/sweep_ranking.h) by skill points, its sweep
//                        run from 100000 down to v. v = 0 is the whole ranking. v = 100000
//                        (one pass) and v = 99000 (1001 passes) time a part of it from which
//                        the whole is extrapolated: every pass over the table costs the same,
//                        so the whole takes T(1 pass) + 100000 * (T(1001) - T(1)) / 1000
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/bench_support.h"
#include "bench/sweep_ranking.h"
#include "stats/stats_file.h"
#include "utilities/ranking.h"

namespace tallyhawk::bench {
namespace {

constexpr const char* kStatsPath = "stats.log";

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

void BM_SweepRank(benchmark::State& state) {
  BenchDir dir;
  FileSystem& fs = Real_File_System();
  const std::vector<PlayerRecord> unranked = Sample_Records(state.range(0));
  const auto lowest_value = static_cast<std::int32_t>(state.range(1));
  const auto sweep = std::make_unique<SweepRanking>();
  std::int32_t ranked = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Replace_Stats_File(fs, kStatsPath, unranked);
    state.ResumeTiming();
    ranked = sweep->Rank_Players(fs, kStatsPath, RankKey::kSkillPoints, lowest_value);
  }
  if (lowest_value == 0 && ranked != state.range(0)) state.SkipWithError("records were lost");
  state.counters["sweep_values"] = SweepRanking::kHighestValue - lowest_value + 1;
}

BENCHMARK(BM_IoFloor)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rank)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
// The whole sweep at 1,000 and 10,000 records; parts of it at 10,000 (to check the
// extrapolation against the whole) and at 100,000 (the whole would take about a minute).
BENCHMARK(BM_SweepRank)
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({10000, 100000})
    ->Args({10000, 99000})
    ->Args({100000, 100000})
    ->Args({100000, 99000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tallyhawk::bench
