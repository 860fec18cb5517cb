// Ranking: a stats file rewritten in descending order of one of eight keys. On the way every
// record's derived values are brought up to date and blank records are dropped, except by the
// "Kills/Game" key, which keeps them with key 0.
//
// The order is a complete stable sort, highest key first, over every 32-bit key: keys above
// 100000 come first and negative keys last, records with equal keys keep their file order, and
// nothing is dropped but blank records. There is no limit on the number of records.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/choice.h"
#include "env/env.h"
#include "stats/player_record.h"
#include "utilities/progress.h"

namespace tallyhawk {

enum class RankKey {
  kSkillPoints,   // skill
  kKills,         // kills
  kDeaths,        // deaths
  kRoundsFired,   // fired
  kRoundsTaken,   // taken
  kAverageHit,    // hitper
  kGamesPlayed,   // games
  kKillsPerGame,  // kills * 100 / games; blank records are kept, with key 0
};

// The keys in the order the ranking box offers them.
inline constexpr std::array<Choice<RankKey>, 8> kRankKeys{{
    {RankKey::kSkillPoints, "Skill Points"},
    {RankKey::kKills, "Kills"},
    {RankKey::kDeaths, "Deaths"},
    {RankKey::kRoundsFired, "Rounds Fired"},
    {RankKey::kRoundsTaken, "Rounds Taken"},
    {RankKey::kAverageHit, "Average Hit %"},
    {RankKey::kGamesPlayed, "Games Played"},
    {RankKey::kKillsPerGame, "Kills/Game"},
}};

inline constexpr std::string_view kDefaultRankKeyText =
    Choice_Text(kRankKeys, RankKey::kSkillPoints);

using RankProgress = Progress;

// The key whose text is exactly `text`; nullopt for any other text.
std::optional<RankKey> Find_Rank_Key(std::string_view text);
std::string_view Rank_Key_Text(RankKey key);
// The error text for a `text` that names no key; it lists the valid texts.
std::string Not_A_Rank_Key_Text(std::string_view text);

// The record's key; Kills/Game gives 0 for a blank record and for games 0.
std::int32_t Rank_Key_Value(RankKey key, const PlayerRecord& record);

// Derives the values of every record, drops the blank ones (but for Kills/Game) and sorts the
// rest. `progress` is called once per ranked record, in ranked order, with the record's
// position in `records`. With `env`, the sort's tables are mapped at once
// (Env::Map_Large_Buffer). Throws DivisionByZero for a record with deaths -1.
std::vector<PlayerRecord> Rank_Records(std::vector<PlayerRecord> records, RankKey key,
                                       const RankProgress& progress, Env* env = nullptr);

// Ranks the stats file at `stats_path` under the StatsLock and replaces it atomically with the
// ranked records, which it returns; nullopt, with nothing created, when the file does not
// exist. On any failure (I/O, a damaged file, DivisionByZero) it throws and the file stays as
// it was.
std::optional<std::vector<PlayerRecord>> Rank_Players(Env& env, const std::string& stats_path,
                                                      RankKey key, const RankProgress& progress);

}  // namespace tallyhawk
