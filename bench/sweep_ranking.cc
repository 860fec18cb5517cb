/*
 * Orders a stats file by selection instead of sorting: Rank_Players loads and derives the records,
 * Sweep copies them to a work file in falling key order, and the result goes back into the table
 * and the stats file. Sweep works on members that Rank_Players must set first: record_count_,
 * sweep_value_, written_ and done_. Afterwards table positions 1 to the returned count hold the
 * ranking; later ones may still hold records from the load.
 */
#include "bench/sweep_ranking.h"

#include "base/error.h"
#include "base/int32.h"
#include "stats/stats_file.h"

namespace tallyhawk::bench {
namespace {

void Read_Record(File& file, std::int32_t index, PlayerRecord& record) {
  // Widened first, so the product is not computed in 32 bits; `index` counts from 0, unlike table
  // positions.
  const std::uint64_t offset = std::uint64_t(index) * PlayerRecord::kSize;
  if (file.Read_At(offset, record.bytes().data(), PlayerRecord::kSize) != PlayerRecord::kSize)
    throw IoError("Read beyond end of file");
}

void Write_Record(File& file, std::int32_t index, const PlayerRecord& record) {
  file.Write_At(std::uint64_t(index) * PlayerRecord::kSize, record.bytes().data(),
                PlayerRecord::kSize);
}

}  // namespace

// Ties keep their table order, since each pass runs upwards: keys 5, 9, 5 at positions 1, 2, 3 are
// written as 2, 1, 3.
template <typename KeyOf>
void SweepRanking::Sweep(File& work, bool pass_over_blank, KeyOf key_of) {
  do {
    for (std::int32_t i = 1; i <= record_count_; ++i) {
      const PlayerRecord& record = table_[i];
      if (pass_over_blank && record.is_blank()) continue;
      if (key_of(record) == sweep_value_) Write_Record(work, written_++, record);
    }
    --sweep_value_;
    if (sweep_value_ == -1) done_ = true;
  } while (!done_);
}

std::int32_t SweepRanking::Rank_Players(Env& env, const std::string& stats_path, RankKey key) {
  auto stats = env.Open(stats_path, OpenMode::kRead);
  if (!stats) throw IoError("\"" + stats_path + "\" does not exist");
  // Left true by an earlier call on this object; unreset, Sweep would stop after its first pass.
  done_ = false;
  record_count_ = static_cast<std::int32_t>(Record_Count(*stats, stats_path));
  if (record_count_ > kCapacity) throw Error("more records than the table holds");
  auto work = env.Open(kWorkFileName, OpenMode::kCreateTruncate);

  for (std::int32_t i = 1; i <= record_count_; ++i) {
    Read_Record(*stats, i - 1, table_[i]);
    Derive_Values(table_[i]);
  }

  sweep_value_ = kHighestValue;
  written_ = 0;
  switch (key) {
    case RankKey::kSkillPoints:
      Sweep(*work, true, [](const PlayerRecord& r) { return r.skill(); });
      break;
    case RankKey::kKills:
      Sweep(*work, true, [](const PlayerRecord& r) { return r.kills(); });
      break;
    case RankKey::kDeaths:
      Sweep(*work, true, [](const PlayerRecord& r) { return r.deaths(); });
      break;
    case RankKey::kRoundsFired:
      Sweep(*work, true, [](const PlayerRecord& r) { return r.fired(); });
      break;
    case RankKey::kRoundsTaken:
      Sweep(*work, true, [](const PlayerRecord& r) { return r.taken(); });
      break;
    case RankKey::kAverageHit:
      Sweep(*work, true, [](const PlayerRecord& r) { return r.hitper(); });
      break;
    case RankKey::kGamesPlayed:
      Sweep(*work, true, [](const PlayerRecord& r) { return r.games(); });
      break;
    case RankKey::kKillsPerGame:
      Sweep(*work, false, [](const PlayerRecord& r) {
        // Hundredths of a kill: 7 kills in 2 games give 350. Blank records are answered before the
        // division.
        return r.is_blank() ? 0 : Div32(Mul32(r.kills(), 100), r.games());
      });
      break;
  }

  work.reset();
  work = env.Open(kWorkFileName, OpenMode::kRead);
  const auto ranked = static_cast<std::int32_t>(Record_Count(*work, kWorkFileName));
  for (std::int32_t i = 1; i <= ranked; ++i) Read_Record(*work, i - 1, table_[i]);

  // From here the old contents are gone; records that no pass selected do not return to the file.
  stats = env.Open(stats_path, OpenMode::kCreateTruncate);
  for (std::int32_t i = 1; i <= ranked; ++i) Write_Record(*stats, i - 1, table_[i]);
  stats = env.Open(stats_path, OpenMode::kRead);
  work.reset();
  env.Remove(kWorkFileName);
  return ranked;
}

}  // namespace tallyhawk::bench
