// sample_history PLAYERS GAMES DIR [SPACING]: makes DIR a working directory of GAMES recorded
// Adversarial games of 16 players each, drawn from PLAYERS players ("player0", "player1", ...;
// every one plays at least once when GAMES * 16 >= PLAYERS), from 2025-01-01 00:00 UTC on,
// SPACING seconds apart (default 864, a hundred games a day): the
// history entries as the recorder writes them, "last", and the stats file as the merge of the
// games. For the benchmarks of the league site and of `tallyhawk history`.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <unordered_map>
#include <unordered_set>

#include "bench/bench_support.h"
#include "recorder/results_log.h"
#include "stats/merge.h"
#include "stats/merge_journal.h"

namespace {

constexpr int kPlayersPerGame = 16;
constexpr std::int64_t kFirstGame = 1'735'689'600;  // 2025-01-01 00:00:00 UTC
constexpr std::int64_t kGameSpacing = 864;

bool Write(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tallyhawk;
  if (argc != 4 && argc != 5) {
    std::cerr << "usage: sample_history PLAYERS GAMES DIR [SPACING]\n";
    return 2;
  }
  const std::int64_t spacing = argc == 5 ? std::strtoll(argv[4], nullptr, 10) : kGameSpacing;
  const std::uint64_t players = std::strtoull(argv[1], nullptr, 10);
  const std::uint32_t games = static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10));
  const std::filesystem::path dir = argv[3];
  // Also catches a PLAYERS that is no number, which strtoull reads as 0. With fewer than 16
  // players the loop below could never collect 16 distinct names and would not end.
  if (players < kPlayersPerGame) {
    std::cerr << "sample_history: at least " << kPlayersPerGame << " players\n";
    return 2;
  }
  std::filesystem::create_directories(dir / kHistoryDirName);

  MergedRecords merged({}, {});
  // Position of each name in merged.records(). New names are numbered in the order they first
  // appear, so this holds only while Merge_Game appends new players in the order of
  // parsed.players.
  std::unordered_map<std::string, std::uint32_t> index_of_name;
  // A fixed start value: the same arguments draw the same players on each run.
  std::uint64_t random = 0x9E3779B97F4A7C15u;
  for (std::uint32_t id = 1; id <= games; ++id) {
    std::vector<std::string> names;
    std::unordered_set<std::uint64_t> chosen;
    for (int k = 0; names.size() < kPlayersPerGame; ++k) {
      // Game 1 tries players 0 to 15, game 2 tries 16 to 31, and so on. With 40 players game 3
      // takes 32 to 39 this way and draws its other eight.
      std::uint64_t player = std::uint64_t{id - 1} * kPlayersPerGame + k;
      if (player >= players) {
        random = random * 6364136223846793005u + 1442695040888963407u;
        // The low bits of a generator modulo 2^64 repeat after short periods, so the upper 31 are
        // used.
        player = (random >> 33) % players;
      }
      // A player drawn twice is dropped and the loop tries again, which is why it counts names and
      // not tries.
      if (chosen.insert(player).second) names.push_back("player" + std::to_string(player));
    }
    // Ids start at 1, so game 1 falls one spacing after kFirstGame: 00:14:24 UTC by default.
    const std::int64_t recorded = kFirstGame + std::int64_t{id} * spacing;
    const std::time_t when = static_cast<std::time_t>(recorded);
    char date[16];
    std::strftime(date, sizeof date, "%m/%d/%y", std::gmtime(&when));
    const std::string log = bench::Result_Log_Of(names);
    const ResultsLog parsed = Parse_Results_Log(log, date);

    merged.Merge_Game(parsed.players);
    MergeJournal journal{.stats_path = "stats.log",
                         .writes = {},
                         .disposal = {LogDisposal::Kind::kHistory, "RSResults0.claimed", ""},
                         .game = HistoryGame{.game_id = id,
                                             .recorded = recorded,
                                             .game_type = "Adversarial",
                                             .date_text = date,
                                             .players = parsed.players,
                                             .statuses = parsed.statuses,
                                             .log = log}};
    for (const PlayerRecord& player : parsed.players) {
      // size() is read before the insertion, so the first new name gets 0; a known name keeps its
      // index.
      const auto [it, added] =
          index_of_name.emplace(player.name(), static_cast<std::uint32_t>(index_of_name.size()));
      // Taken after Merge_Game, so the entry carries the totals up to and including this game.
      journal.writes.push_back({it->second, merged.records()[it->second]});
    }
    char name[32];
    // Zero padding makes name order equal id order up to eight digits: 42 becomes 00000042.game.
    std::snprintf(name, sizeof name, "%08u.game", static_cast<unsigned>(id));
    if (!Write(dir / kHistoryDirName / name, Encode_Journal(journal))) return 1;
  }
  const std::vector<PlayerRecord>& records = merged.records();
  // Writes the vector's storage as one block, which needs a PlayerRecord object to be exactly
  // kSize bytes.
  const std::string_view bytes(reinterpret_cast<const char*>(records.data()),
                               records.size() * PlayerRecord::kSize);
  if (!Write(dir / "stats.log", bytes)) return 1;
  return Write(dir / kHistoryDirName / "last", std::to_string(games)) ? 0 : 1;
}
