// What the history costs: the recorder's pass with the game's history entry beside the same
// pass without it, and the rebuild of a stats file from the history beside one ranking.
//
//   BM_Merge/n/1            (merge_bench.cc) the pass as the recorder runs it: the journal
//                           holds the game and becomes its history entry
//   BM_PassWithoutHistory/n the same pass with the journal of before: the records and the
//                           log's removal only, the journal removed at the end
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
#include "stats/stats_lock.h"
#include "utilities/replay.h"

namespace tallyhawk::bench {
namespace {

constexpr const char* kStatsPath = "stats.log";
constexpr const char* kGameDir = "game";
constexpr const char* kDate = "12/16/2026";
constexpr int kPlayers = 16;

void BM_PassWithoutHistory(benchmark::State& state) {
  BenchDir dir;
  FileSystem& fs = Real_File_System();
  Replace_Stats_File(fs, kStatsPath, Sample_Records(state.range(0)));
  std::filesystem::create_directory(kGameDir);
  const std::string log = Result_Log_Of(Spread_Names(state.range(0), kPlayers));
  const std::string written = std::string(kGameDir) + "/RSResults0.tmp";
  const std::string finished = Game_Path(kGameDir, kResultsLogName);
  const std::string claimed = Game_Path(kGameDir, kClaimedLogName);

  for (auto _ : state) {
    state.PauseTiming();
    std::ofstream(written, std::ios::binary) << log;
    std::filesystem::rename(written, finished);  // the game ends
    state.ResumeTiming();
    const StatsLock lock(fs);
    fs.Rename(finished, claimed);
    std::string content;
    Read_Whole_File(fs, claimed, content);
    const ResultsLog parsed = Parse_Results_Log(content, kDate);
    MergeJournal journal;
    journal.stats_path = kStatsPath;
    journal.disposal = {LogDisposal::Kind::kRemove, claimed, ""};
    journal.writes = Plan_Merge(fs, kStatsPath, parsed.players);
    Commit_Merge(fs, journal);
    if (parsed.players.size() != kPlayers) state.SkipWithError("the log was not merged");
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
    std::ofstream(History_Path(static_cast<std::uint32_t>(id)), std::ios::binary)
        << Encode_Journal(journal);
  }
}

void BM_Rebuild(benchmark::State& state) {
  BenchDir dir;
  FileSystem& fs = Real_File_System();
  Write_History(state.range(0));
  Rebuild_Stats_File(fs, "Adversarial");
  const std::uint64_t records = std::filesystem::file_size(kStatsPath) / PlayerRecord::kSize;
  for (auto _ : state) Rebuild_Stats_File(fs, "Adversarial");
  state.counters["records"] = static_cast<double>(records);
}

BENCHMARK(BM_PassWithoutHistory)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rebuild)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace tallyhawk::bench
