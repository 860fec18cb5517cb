// Fuzzes the result-log reader: any bytes are read without a crash, a hang or a leak, and what
// comes out keeps the record's limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "recorder/results_log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view content(reinterpret_cast<const char*>(data), size);
  const tallyhawk::ResultsLog log = tallyhawk::Parse_Results_Log(content, "12/16/2026");
  if (log.game_type.size() > tallyhawk::kGameTypeCapacity) std::abort();
  for (const tallyhawk::PlayerRecord& player : log.players) {
    if (player.name().size() > tallyhawk::PlayerRecord::kNameCapacity) std::abort();
    if (player.games() != 1 || player.deaths() < 0 || player.deaths() > 1) std::abort();
  }
  return 0;
}
