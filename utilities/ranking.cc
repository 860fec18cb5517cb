#include "utilities/ranking.h"

#include <algorithm>
#include <memory>
#include <span>

#include "base/radix_sort.h"
#include "stats/stats_session.h"
#include "utilities/kills_per_game.h"

namespace tallyhawk {
namespace {

// One sort entry: the key, turned so that ascending order of the entry is descending order of
// the key, above the record's index, which breaks ties in file order. Sorting these plain
// numbers is the whole stable sort and moves no record.
std::uint64_t Sort_Entry(std::int32_t key, std::uint32_t index) {
  const std::uint32_t ascending = static_cast<std::uint32_t>(key) ^ 0x80000000u;
  return std::uint64_t{~ascending} << 32 | index;
}

std::uint32_t Index_Of(std::uint64_t entry) { return static_cast<std::uint32_t>(entry); }

// Sorts sort entries that were made in ascending order of their indexes by their turned keys,
// stably; a byte that all keys share (such as the top byte of keys within 0..100000) costs no
// moving pass.
void Sort_Entries(std::vector<std::uint64_t>& entries, std::span<std::uint64_t> scratch) {
  Radix_Sort(entries, scratch, 4, [](std::uint64_t entry, std::size_t position) {
    return static_cast<std::size_t>(entry >> (56 - 8 * position) & 0xFF);
  });
}

// Puts the record at Index_Of(order[k]) in place k, for every k, moving each record once and
// holding one record aside per cycle of the permutation; a second copy of the table would cost
// as much memory again. Consumes `order`: a place that is done gets its own index.
void Apply_Order(std::vector<PlayerRecord>& records, std::vector<std::uint64_t>& order) {
  for (std::uint32_t start = 0; start < order.size(); ++start) {
    std::uint32_t source = Index_Of(order[start]);
    if (source == start) continue;  // in its place, or its cycle is done
    const PlayerRecord first = records[start];
    std::uint32_t hole = start;
    while (source != start) {
      records[hole] = records[source];
      order[hole] = hole;
      hole = source;
      source = Index_Of(order[hole]);
    }
    records[hole] = first;
    order[hole] = hole;
  }
}

}  // namespace

std::optional<RankKey> Find_Rank_Key(std::string_view text) {
  return Find_Choice_Value(kRankKeys, text);
}

std::string_view Rank_Key_Text(RankKey key) { return Choice_Text(kRankKeys, key); }

std::string Not_A_Rank_Key_Text(std::string_view text) {
  return Not_A_Choice_Text("ranking", text, kRankKeys);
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
                                       const RankProgress& progress, Env* env) {
  const auto count = static_cast<std::uint32_t>(records.size());
  // Derive every record and move the ones that are ranked to the front, in file order.
  std::vector<std::uint64_t> order;
  std::vector<std::uint32_t> table_position;  // 1-based, for progress only
  order.reserve(count);
  if (env) env->Map_Large_Buffer(order.data(), order.capacity() * sizeof(std::uint64_t));
  if (progress) table_position.reserve(count);
  std::uint32_t kept = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    Derive_Values(records[i]);
    if (records[i].is_blank() && key != RankKey::kKillsPerGame) continue;
    if (kept != i) records[kept] = records[i];
    order.push_back(Sort_Entry(Rank_Key_Value(key, records[kept]), kept));
    if (progress) table_position.push_back(i + 1);
    ++kept;
  }
  records.resize(kept);
  const std::unique_ptr<std::uint64_t[]> scratch =
      env ? New_Mapped_Array<std::uint64_t>(*env, kept)
          : std::make_unique_for_overwrite<std::uint64_t[]>(kept);
  Sort_Entries(order, {scratch.get(), kept});
  if (progress) {
    for (const std::uint64_t entry : order) progress(table_position[Index_Of(entry)], count);
  }
  Apply_Order(records, order);
  return records;
}

std::optional<std::vector<PlayerRecord>> Rank_Players(Env& env, const std::string& stats_path,
                                                      RankKey key, const RankProgress& progress) {
  StatsSession session(env);
  std::optional<std::vector<PlayerRecord>> records = session.Take_Records(stats_path);
  if (!records) return std::nullopt;
  session.Replace(stats_path, Rank_Records(std::move(*records), key, progress, &env));
  return session.Take_Records(stats_path);
}

}  // namespace tallyhawk
