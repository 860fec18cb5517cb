// Ranking against its I/O floor and against the sweep ranking, at 1,000, 10,000 and 100,000
// records:
//
//   BM_IoFloor/n         reading the stats file and replacing it with the same records (read,
//                        write "work.dat", flush, rename): what any ranking must at least do
//   BM_Rank/n            Rank_Players by skill points (lock, read, derive, sort, write
//                        "work.dat", flush, rename)
//   BM_SweepRank/n       the sweep ranking (bench/sweep_ranking.h) by skill points, whole:
//                        100001 passes over the table, one iteration per repetition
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
  Env& env = Default_Env();
  Replace_Stats_File(env, kStatsPath, Sample_Records(state.range(0)));
  for (auto _ : state) {
    const std::vector<PlayerRecord> records = *Read_Stats_File(env, kStatsPath);
    Replace_Stats_File(env, kStatsPath, records);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Rank(benchmark::State& state) {
  BenchDir dir;
  Env& env = Default_Env();
  const std::vector<PlayerRecord> unranked = Sample_Records(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    Replace_Stats_File(env, kStatsPath, unranked);  // every ranking starts from file order
    state.ResumeTiming();
    benchmark::DoNotOptimize(Rank_Players(env, kStatsPath, RankKey::kSkillPoints, {}));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SweepRank(benchmark::State& state) {
  BenchDir dir;
  Env& env = Default_Env();
  const std::vector<PlayerRecord> unranked = Sample_Records(state.range(0));
  const auto sweep = std::make_unique<SweepRanking>();
  std::int32_t ranked = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Replace_Stats_File(env, kStatsPath, unranked);
    state.ResumeTiming();
    ranked = sweep->Rank_Players(env, kStatsPath, RankKey::kSkillPoints);
  }
  if (ranked != state.range(0)) state.SkipWithError("records were lost");
}

BENCHMARK(BM_IoFloor)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rank)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SweepRank)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tallyhawk::bench
