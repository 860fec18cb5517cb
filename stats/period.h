// A period of days, and the records of the games recorded in it: what `--since` and `--until`
// ask for and what the site's month standings show.
//
// A game's day is the local calendar day of the time it was recorded, as the history keeps it
// (HistoryGame::recorded), not the date text the merge wrote into the records, which is in the
// user's regional format. Both bounds are inclusive and either may be missing.
//
// The records of a period are those a stats file would hold had it received only the period's
// games, merged in recording order from no file (MergedRecords, the one merge rule): a player's
// record comes at the place of their first game in the period. They are computed in memory from
// the history's index; no stats file is read or changed.
#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "env/env.h"
#include "stats/aliases.h"
#include "stats/history.h"
#include "stats/history_entries.h"
#include "stats/player_record.h"

namespace tallyhawk {

// A calendar day.
struct Day {
  int year = 1970;
  int month = 1;
  int day = 1;
  friend auto operator<=>(const Day&, const Day&) = default;
};

// The day of "YYYY-MM-DD" (four, two and two digits, a day that exists); nullopt for any other
// text.
std::optional<Day> Parse_Day(std::string_view text);
// "YYYY-MM-DD".
std::string Day_Text(const Day& day);
// The local day of a moment, seconds since the epoch.
Day Day_Of(Env& env, std::int64_t when);

struct Period {
  std::optional<Day> since;  // the first day, when bounded
  std::optional<Day> until;  // the last day, when bounded

  // Whether neither bound is given: every game.
  bool Whole() const { return !since && !until; }
  bool Holds(const Day& day) const {
    return (!since || *since <= day) && (!until || day <= *until);
  }
  // Whether a game recorded at `when` is in the period.
  bool Holds_Time(Env& env, std::int64_t when) const { return Whole() || Holds(Day_Of(env, when)); }
};

// The filter of a HistoryQuery (stats/history_index.h) that keeps the games recorded in
// `period`; none for the whole history. `env` and `period` outlive it.
std::function<bool(std::int64_t)> Recorded_In(Env& env, const Period& period);

// The records of `games` merged in their order from no file, with `aliases`, as a stats file
// that received only these games would hold them. Throws DivisionByZero as the merge does.
std::vector<PlayerRecord> Fold_Games(const std::vector<const HistoryGame*>& games,
                                     const Aliases& aliases);
std::vector<PlayerRecord> Fold_Games(const std::vector<HistoryGame>& games, const Aliases& aliases);

struct PeriodRecords {
  std::vector<PlayerRecord> records;        // as Fold_Games of the period's games gives them
  std::vector<UnreadableEntry> unreadable;  // entries of the history that cannot be read
};

// The records of the games of `game_type` recorded in `period`, folded from the history's
// index as they are read. The caller holds the StatsLock. Throws IoError when the history
// cannot be listed, DivisionByZero as the merge does.
PeriodRecords Read_Period(Env& env, std::string_view game_type, const Period& period);

}  // namespace tallyhawk
