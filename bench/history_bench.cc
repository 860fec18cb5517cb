// What the history costs: the recorder's pass with the game's history entry beside the same
// pass without it, and the rebuild of a stats file from the history beside one ranking.
//
//   BM_Merge/n/1            (merge_bench.cc) the pass as the recorder runs it: the journal
//                           holds the game and becomes its history entry
//   BM_Commit/n/h           the journalled step of that pass alone, with the game's history
//                           entry (h = 1) and as before the history (h = 0): the pass without
//                           the history takes BM_Merge less the difference of the two
//   BM_Rebuild              Rebuild_Stats_File from a history of 10,000 games of 16 players,
//                           giving a file of 100,000 records (a backup of the 100,000-record
//                           file it replaces included); compare BM_Rank/100000
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "bench/bench_support.h"
#include "recorder/read_results.h"
#include "recorder/results_log.h"
#include "stats/history.h"
#include "stats/merge_journal.h"
#include "stats/stats_file.h"
#include "utilities/replay.h"

namespace tallyhawk::bench {
namespace {

constexpr const char* kStatsPath = "stats.log";
constexpr const char* kGameDir = "game";
constexpr const char* kDate = "12/16/2026";
constexpr int kPlayers = 16;

// The journalled step of a recorded 16-player game (journal written and flushed, records
// written and flushed, claimed log removed), the journal holding the game and becoming its
// history entry (range 1) or removed as before the history (range 0). The game's id is found as
// the pass finds it. Their difference is what the history adds to a pass.
void BM_Commit(benchmark::State& state) {
  BenchDir dir;
  Env& env = Default_Env();
  Replace_Stats_File(env, kStatsPath, Sample_Records(state.range(0)));
  std::filesystem::create_directory(kGameDir);
  const std::string log = Result_Log_Of(Spread_Names(state.range(0), kPlayers));
  const ResultsLog parsed = Parse_Results_Log(log, kDate);
  const std::string claimed = env.Join_Path(kGameDir, "RSResults0-20261216-000000-0001.claimed");
  const bool history = state.range(1) == 1;

  for (auto _ : state) {
    state.PauseTiming();
    std::ofstream(claimed, std::ios::binary) << log;
    state.ResumeTiming();
    MergeJournal journal;
    journal.stats_path = kStatsPath;
    journal.writes = Plan_Merge(env, kStatsPath, parsed.players, {});
    journal.disposal = {history ? LogDisposal::Kind::kHistory : LogDisposal::Kind::kRemove, claimed,
                        ""};
    if (history) {
      journal.game = HistoryGame{.game_id = Next_Game_Id(env),
                                 .recorded = 1797400000,
                                 .game_type = "Adversarial",
                                 .date_text = kDate,
                                 .players = parsed.players,
                                 .statuses = parsed.statuses,
                                 .log = log};
    }
    Commit_Merge(env, journal);
  }
}

// A history of `games` games of 16 players each, over 100,000 player names in turn.
void Write_History(std::int64_t games) {
  std::filesystem::create_directory(kHistoryDirName);
  std::int64_t next_name = 0;
  for (std::int64_t id = 1; id <= games; ++id) {
    std::vector<std::string> names;
    for (int i = 0; i < kPlayers; ++i)
      names.push_back("player" + std::to_string(next_name++ % 100000));
    const std::string log = Result_Log_Of(names);
    const ResultsLog parsed = Parse_Results_Log(log, kDate);
    MergeJournal journal;
    journal.stats_path = kStatsPath;
    journal.disposal = {LogDisposal::Kind::kHistory, "game/RSResults0.claimed", ""};
    journal.game = HistoryGame{.game_id = static_cast<std::uint32_t>(id),
                               .recorded = 1797400000 + id,
                               .game_type = "Adversarial",
                               .date_text = kDate,
                               .players = parsed.players,
                               .statuses = parsed.statuses,
                               .log = log};
    std::ofstream(History_Path(Default_Env(), static_cast<std::uint32_t>(id)), std::ios::binary)
        << Encode_Journal(journal);
  }
}

void BM_Rebuild(benchmark::State& state) {
  BenchDir dir;
  Env& env = Default_Env();
  Write_History(state.range(0));
  Rebuild_Stats_File(env, "Adversarial");
  const std::uint64_t records = std::filesystem::file_size(kStatsPath) / PlayerRecord::kSize;
  for (auto _ : state) Rebuild_Stats_File(env, "Adversarial");
  state.counters["records"] = static_cast<double>(records);
}

BENCHMARK(BM_Commit)->ArgsProduct({{1000, 10000, 100000}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rebuild)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace tallyhawk::bench
