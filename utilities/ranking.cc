#include "utilities/ranking.h"

#include <algorithm>

#include "stats/stats_file.h"
#include "stats/stats_lock.h"
#include "utilities/choice_text.h"
#include "utilities/kills_per_game.h"

namespace tallyhawk {
namespace {

// One sort entry: the key, turned so that ascending order of the entry is descending order of
// the key, above the record's position, which breaks ties in file order. Sorting these plain
// numbers is the whole stable sort and moves no record.
std::uint64_t Sort_Entry(std::int32_t key, std::uint32_t position) {
  const std::uint32_t ascending = static_cast<std::uint32_t>(key) ^ 0x80000000u;
  return std::uint64_t{~ascending} << 32 | position;
}

}  // namespace

std::optional<RankKey> Find_Rank_Key(std::string_view text) {
  for (const RankKeyText& entry : kRankKeys) {
    if (entry.text == text) return entry.key;
  }
  return std::nullopt;
}

std::string_view Rank_Key_Text(RankKey key) {
  for (const RankKeyText& entry : kRankKeys) {
    if (entry.key == key) return entry.text;
  }
  return {};
}

std::string Not_A_Rank_Key_Text(std::string_view text) {
  std::array<std::string_view, kRankKeys.size()> texts;
  for (std::size_t i = 0; i < kRankKeys.size(); ++i) texts[i] = kRankKeys[i].text;
  return Not_A_Choice_Text("ranking", text, texts);
}

std::int32_t Rank_Key_Value(RankKey key, const PlayerRecord& record) {
  switch (key) {
    case RankKey::kSkillPoints:
      return record.skill();
    case RankKey::kKills:
      return record.kills();
    case RankKey::kDeaths:
      return record.deaths();
    case RankKey::kRoundsFired:
      return record.fired();
    case RankKey::kRoundsTaken:
      return record.taken();
    case RankKey::kAverageHit:
      return record.hitper();
    case RankKey::kGamesPlayed:
      return record.games();
    case RankKey::kKillsPerGame:
      return record.is_blank() ? 0 : Kills_Per_Game(record);
  }
  return 0;
}

std::vector<PlayerRecord> Rank_Records(std::vector<PlayerRecord> records, RankKey key,
                                       const RankProgress& progress) {
  const auto count = static_cast<std::uint32_t>(records.size());
  std::vector<std::uint64_t> order;
  order.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    PlayerRecord& record = records[i];
    Derive_Values(record);
    if (record.is_blank() && key != RankKey::kKillsPerGame) continue;
    order.push_back(Sort_Entry(Rank_Key_Value(key, record), i));
  }
  std::sort(order.begin(), order.end());

  std::vector<PlayerRecord> ranked;
  ranked.reserve(order.size());
  for (const std::uint64_t entry : order) {
    const auto position = static_cast<std::uint32_t>(entry);
    ranked.push_back(records[position]);
    if (progress) progress(position + 1, count);
  }
  return ranked;
}

std::optional<std::vector<PlayerRecord>> Rank_Players(FileSystem& fs, const std::string& stats_path,
                                                      RankKey key, const RankProgress& progress) {
  const StatsLock lock(fs);
  std::optional<std::vector<PlayerRecord>> records = Read_Stats_File(fs, stats_path);
  if (!records) return std::nullopt;
  std::vector<PlayerRecord> ranked = Rank_Records(std::move(*records), key, progress);
  Replace_Stats_File(fs, stats_path, ranked);
  return ranked;
}

}  // namespace tallyhawk
