#include "bench/bench_support.h"

#include <random>

namespace tallyhawk::bench {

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
    record.set_kills(next(1000));  // skill = kills * 100 / (deaths + 1) + hitper < 100000
    record.set_deaths(next(record.games() + 1));
    record.set_hitsum(next(100) * record.games());
    record.set_fired(next(100000));
    record.set_taken(next(20000));
    Derive_Values(record);
  }
  return records;
}

std::string Result_Log_Of(const std::vector<std::string>& names) {
  // Each value is followed by one character that the reader drops.
  std::string log =
      "Type:   Adversarial \r\nMap: Embassy \r\nRounds: 1 \r\nTime: 10:00 \r\n"
      "Server: Local \r\nOptions: none \r\nPlayers: " +
      std::to_string(names.size()) + " \r\n";
  int n = 0;
  for (const std::string& name : names) {
    ++n;
    log += "--------\r\nPlayer " + std::to_string(n) + " \r\nTeam: Red \r\n";
    log += "Status Code:    " + std::to_string(n % 4) + " \r\n";
    log += "Player Name:   " + name + " \r\n";
    log += "Number of Kills:   " + std::to_string(n % 9) + " \r\n";
    log += "Hit Percentage:   " + std::to_string(20 + n) + " \r\n";
    log += "Rounds Fired:          " + std::to_string(100 + n) + " \r\n";
    log += "Rounds Taken:          " + std::to_string(10 + n) + " \r\n";
    log += "Weapon: MP5 \r\nKit: Assault \r\nEnd \r\n";
  }
  return log;
}

std::vector<std::string> Spread_Names(std::int64_t count, int players) {
  std::vector<std::string> names;
  for (int i = 1; i <= players; ++i)
    names.push_back("player" + std::to_string(count * i / players - 1));
  return names;
}

// A name not taken yet: creating a directory that exists fails.
BenchDir::BenchDir() : previous_(std::filesystem::current_path()) {
  std::random_device random;
  do {
    path_ =
        std::filesystem::temp_directory_path() / ("tallyhawk-bench-" + std::to_string(random()));
  } while (!std::filesystem::create_directory(path_));
  std::filesystem::current_path(path_);
}

BenchDir::~BenchDir() {
  std::filesystem::current_path(previous_);
  std::filesystem::remove_all(path_);
}

}  // namespace tallyhawk::bench
