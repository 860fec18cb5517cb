// Fuzzes the readers of a stats file: arbitrary bytes as "stats.log" are read, merged into and
// derived without a crash; a merge either fails with our Error or leaves a whole file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "base/error.h"
#include "stats/merge.h"
#include "stats/stats_file.h"

namespace {

// A directory of its own, in memory where there is one (flushes then cost nothing).
struct WorkingDirectory {
  WorkingDirectory() {
    std::string pattern = (::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
    pattern += "/tallyhawk-fuzz-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr || ::chdir(pattern.c_str()) != 0) std::abort();
    path = pattern;
  }
  ~WorkingDirectory() { std::filesystem::remove_all(path); }
  std::string path;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static WorkingDirectory directory;
  using namespace tallyhawk;
  {
    std::ofstream out("stats.log", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  Env& env = Default_Env();
  try {
    const auto records = Read_Stats_File(env, "stats.log");
    for (PlayerRecord record : records.value()) Derive_Values(record);
  } catch (const Error&) {
  }
  PlayerRecord game;
  game.set_name(size > 0 ? std::string(reinterpret_cast<const char*>(data), size % 60) : "");
  game.set_games(1);
  try {
    Merge_Player(env, "Adversarial", game);
    if (std::filesystem::file_size("stats.log") % PlayerRecord::kSize != 0) std::abort();
  } catch (const Error&) {
    std::ifstream in("stats.log", std::ios::binary);
    const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (after != std::string(reinterpret_cast<const char*>(data), size)) std::abort();
  }
  return 0;
}
