// Recording one game into a large stats file: one pass of the recorder (Read_Results) over a
// game directory holding a result log of 16 players, merged into a stats file of 1,000, 10,000
// or 100,000 records, beside one sequential read of that file.
//
//   BM_ReadFloor/n       Read_Stats_File of the stats file: the least a merge must do
//   BM_Merge/n/1         the pass as the recorder runs it: claim the log, read it, plan the
//                        merge, write the journal, flush it, write the records, flush them,
//                        remove the log and the journal, each directory synced after its change
//   BM_Merge/n/0         the same with every flush and directory sync (fsync) left out, to
//                        show what they cost
//   BM_Merge/n/2         the same with only the directory syncs left out
//   BM_PlanWrite/n       the merge alone, without the pass around it: Plan_Merge and
//                        Write_Records of the 16 players, flush left out
//
// The 16 players are records spread over the file, the last one among them, so the merge reads
// the whole file and the file keeps its size from one pass to the next.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "bench/bench_support.h"
#include "recorder/read_results.h"
#include "stats/merge.h"
#include "stats/stats_file.h"

namespace tallyhawk::bench {
namespace {

constexpr const char* kStatsPath = "stats.log";
constexpr const char* kGameDir = "game";
constexpr int kPlayers = 16;

// The real file system with Sync_Directory() doing nothing, and Sync() and Sync_Files() too
// unless the files are to be flushed.
class NoFlushFileSystem final : public EnvWrapper {
 public:
  explicit NoFlushFileSystem(Env& real, bool files_flushed = false)
      : EnvWrapper(real), files_flushed_(files_flushed) {}

  void Sync_Directory(const std::string&) override {}
  void Sync_Files(const std::vector<std::string>& paths) override {
    if (files_flushed_) target().Sync_Files(paths);
  }

  std::unique_ptr<File> Open(const std::string& path, OpenMode mode) override {
    auto file = target().Open(path, mode);
    if (files_flushed_ || !file) return file;
    return std::make_unique<NoFlushFile>(std::move(file));
  }

 private:
  class NoFlushFile final : public File {
   public:
    explicit NoFlushFile(std::unique_ptr<File> file) : file_(std::move(file)) {}
    std::uint64_t Size() override { return file_->Size(); }
    std::size_t Read_At(std::uint64_t offset, void* data, std::size_t size) override {
      return file_->Read_At(offset, data, size);
    }
    void Write_At(std::uint64_t offset, const void* data, std::size_t size) override {
      file_->Write_At(offset, data, size);
    }
    void Sync() override {}
    void Set_Mode(std::uint32_t mode) override { file_->Set_Mode(mode); }
    void Set_Owner(std::uint32_t owner, std::uint32_t group) override {
      file_->Set_Owner(owner, group);
    }

   private:
    std::unique_ptr<File> file_;
  };

  bool files_flushed_;
};

void BM_ReadFloor(benchmark::State& state) {
  BenchDir dir;
  Env& env = Default_Env();
  Replace_Stats_File(env, kStatsPath, Sample_Records(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(Read_Stats_File(env, kStatsPath));
  state.SetBytesProcessed(state.iterations() * state.range(0) * PlayerRecord::kSize);
}

void BM_Merge(benchmark::State& state) {
  BenchDir dir;
  NoFlushFileSystem no_flush(Default_Env(), state.range(1) == 2);
  Env& env = state.range(1) == 1 ? Default_Env() : no_flush;
  Replace_Stats_File(env, kStatsPath, Sample_Records(state.range(0)));
  std::filesystem::create_directory(kGameDir);
  const std::string log = Result_Log_Of(Spread_Names(state.range(0), kPlayers));
  const std::string written = std::string(kGameDir) + "/RSResults0.tmp";
  const std::string finished = env.Join_Path(kGameDir, kResultsLogName);

  for (auto _ : state) {
    state.PauseTiming();
    std::ofstream(written, std::ios::binary) << log;
    std::filesystem::rename(written, finished);  // the game ends
    state.ResumeTiming();
    const PassOutcome outcome = Read_Results(env, kGameDir, {.date_text = "12/16/2026"});
    if (outcome.recorded.size() != 1 || outcome.recorded[0].players != kPlayers)
      state.SkipWithError("the log was not merged");
  }
  if (std::filesystem::file_size(kStatsPath) != state.range(0) * PlayerRecord::kSize)
    state.SkipWithError("the stats file changed its size");
}

void BM_PlanWrite(benchmark::State& state) {
  BenchDir dir;
  NoFlushFileSystem env(Default_Env());
  Replace_Stats_File(env, kStatsPath, Sample_Records(state.range(0)));
  std::vector<PlayerRecord> players;
  for (const std::string& name : Spread_Names(state.range(0), kPlayers)) {
    PlayerRecord player;
    player.set_name(name);
    player.set_date("12/16/2026");
    player.set_kills(3);
    player.set_games(1);
    player.set_hitsum(40);
    players.push_back(player);
  }
  for (auto _ : state) Write_Records(env, kStatsPath, Plan_Merge(env, kStatsPath, players, {}));
}

BENCHMARK(BM_ReadFloor)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Merge)->ArgsProduct({{1000, 10000, 100000}, {1, 0, 2}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanWrite)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tallyhawk::bench
