#include "utilities/player_list.h"

#include <algorithm>

#include "stats/int32.h"
#include "stats/stats_file.h"
#include "stats/stats_lock.h"

namespace tallyhawk {
namespace {

// Byte-wise order with the letters A-Z folded to lower case; other bytes compare as stored.
bool Less_Ignoring_Case(const std::string& a, const std::string& b) {
  const auto fold = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) {
    return fold(static_cast<unsigned char>(x)) < fold(static_cast<unsigned char>(y));
  });
}

}  // namespace

std::optional<PlayerList> Read_Player_List(FileSystem& fs, const std::string& stats_path) {
  std::optional<std::vector<PlayerRecord>> records;
  {
    const StatsLock lock(fs);
    records = Read_Stats_File(fs, stats_path);
  }
  if (!records) return std::nullopt;
  PlayerList list;
  for (const PlayerRecord& record : *records) {
    if (record.is_blank()) continue;
    list.names.push_back(record.name());
    list.players = Add32(list.players, 1);
    list.kills = Add32(list.kills, record.kills());
    list.deaths = Add32(list.deaths, record.deaths());
  }
  std::stable_sort(list.names.begin(), list.names.end(), Less_Ignoring_Case);
  return list;
}

}  // namespace tallyhawk
