// What the benchmarks share: sample stats files with varied figures, a result log of chosen
// players, and a fresh directory that is the current one while a benchmark runs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "stats/player_record.h"

namespace tallyhawk::bench {

// `count` records named "player0", "player1", ... with figures from a fixed pseudo-random
// sequence, derived values computed, in no particular order. Every key of every ranking lies
// within 0..100000, the range the sweep ranking covers.
std::vector<PlayerRecord> Sample_Records(std::int64_t count);

// A result log of the game type "Adversarial" with one block per name, in the game's layout.
std::string Result_Log_Of(const std::vector<std::string>& names);

// The names of `players` records spread evenly over a sample file of `count` records, the last
// record among them, so a merge has to read the whole file to find them all.
std::vector<std::string> Spread_Names(std::int64_t count, int players);

// A fresh directory, the current one for the life of the object, removed afterwards.
class BenchDir {
 public:
  BenchDir();
  ~BenchDir();
  BenchDir(const BenchDir&) = delete;
  BenchDir& operator=(const BenchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

}  // namespace tallyhawk::bench
