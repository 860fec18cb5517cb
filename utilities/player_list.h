// The player list of a stats file: the names of its non-blank records in list order, and the
// totals of players, kills and deaths over those records. Blank records count nowhere.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "env/env.h"
#include "stats/player_record.h"

namespace tallyhawk {

struct PlayerList {
  std::vector<std::string> names;  // sorted ignoring letter case; equal names kept, in file order
  std::int32_t players = 0;
  std::int32_t kills = 0;  // 32-bit sums that wrap
  std::int32_t deaths = 0;
};

// Reads the stats file at `stats_path` in one read under the StatsLock, after completing a merge
// that a crash interrupted, so the list holds whole games only; nullopt when it does not exist.
// Throws IoError when it cannot be read or its length is not a whole number of records.
std::optional<PlayerList> Read_Player_List(Env& env, const std::string& stats_path);

// The player list of the records of a stats file read already; `env` backs its large buffers.
PlayerList Player_List_Of(Env& env, const std::vector<PlayerRecord>& records);

}  // namespace tallyhawk
