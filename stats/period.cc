/*
 * Turns day texts into calendar days and back, and folds the games of a period into player records
 * in memory. Fold_Games and Read_Period both start from an empty MergedRecords, make room
 * beforehand, merge game by game and move the records out at the end. Read_Period receives its
 * games from the history through a callback, with Recorded_In deciding by local day which of them
 * count.
 */
#include "stats/period.h"

#include <cstdio>

#include "stats/alias_file.h"
#include "stats/game_type.h"
#include "stats/history_index.h"
#include "stats/merge.h"

namespace tallyhawk {
namespace {

bool Is_Leap_Year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// `month` must be 1 to 12, since it indexes the table unchecked.
int Days_In_Month(int year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && Is_Leap_Year(year) ? 29 : kDays[month - 1];
}

// The number of `digits` decimal digits at `text`; nullopt when one is not a digit.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t digits) {
  int value = 0;
  for (std::size_t i = at; i < at + digits; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

std::optional<Day> Parse_Day(std::string_view text) {
  // The length is settled first, so the fixed offsets here and in Digits stay inside the text.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const std::optional<int> year = Digits(text, 0, 4);
  const std::optional<int> month = Digits(text, 5, 2);
  const std::optional<int> day = Digits(text, 8, 2);
  // The month's range is tested before Days_In_Month uses it as an index. "2023-02-29" fails on
  // the last test, as 29 is above 28.
  if (!year || !month || !day || *month < 1 || *month > 12 || *day < 1 ||
      *day > Days_In_Month(*year, *month))
    return std::nullopt;
  return Day{*year, *month, *day};
}

std::string Day_Text(const Day& day) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.year, day.month, day.day);
  return text;
}

Day Day_Of(Env& env, std::int64_t when) {
  const LocalTime local = env.Local_Time(static_cast<std::time_t>(when));
  return {local.year, local.month, local.day};
}

std::function<bool(std::int64_t)> Recorded_In(Env& env, const Period& period) {
  // An empty function stands for no filter, which spares a whole history the local-time conversion
  // of each game.
  if (period.Whole()) return {};
  return [&env, &period](std::int64_t when) { return period.Holds(Day_Of(env, when)); };
}

std::vector<PlayerRecord> Fold_Games(const std::vector<const HistoryGame*>& games,
                                     const Aliases& aliases) {
  MergedRecords merged({}, aliases);
  std::size_t players = 0;
  for (const HistoryGame* game : games) players += game->players.size();
  merged.Reserve(players);  // at most one record each
  for (const HistoryGame* game : games) merged.Merge_Game(game->players);
  // The move picks the overload of records() that gives the vector away instead of a reference to
  // copy from.
  return std::move(merged).records();
}

std::vector<PlayerRecord> Fold_Games(const std::vector<HistoryGame>& games,
                                     const Aliases& aliases) {
  std::vector<const HistoryGame*> pointers;
  pointers.reserve(games.size());
  for (const HistoryGame& game : games) pointers.push_back(&game);
  return Fold_Games(pointers, aliases);
}

PeriodRecords Read_Period(Env& env, std::string_view game_type, const Period& period) {
  MergedRecords merged({}, Read_Aliases(env, game_type));
  // Room for as many players as the stats file holds: a period seldom has more.
  if (const GameTypeInfo* type = Find_Game_Type(game_type))
    merged.Reserve(env.Inspect(std::string(type->stats_file)).size / PlayerRecord::kSize, &env);
  HistoryRead history = Read_History_Figures(
      env, game_type,
      {.recorded_in = Recorded_In(env, period),
       .each_game = [&merged](const HistoryGame& game) { merged.Merge_Game(game.players); }});
  // The records leave `merged` only here, after the read that fills it through each_game.
  return {std::move(merged).records(), std::move(history.unreadable)};
}

}  // namespace tallyhawk
