/*
 * Groups a type's games by the first seven characters of their local time texts, then folds and
 * ranks one month's games on request. Month_Standings indexes the months that Add_Months appends,
 * so Add_Months runs first.
 */
#include "site/site_months.h"

#include <map>

#include "utilities/ranking.h"

namespace tallyhawk::site {

void Add_Months(SiteType& site_type) {
  // Sorted "YYYY-MM" keys put the months in order of time; they view game_times, which must not
  // change meanwhile.
  std::map<std::string_view, std::vector<std::uint32_t>> games_of_month;
  for (std::uint32_t g = 0; g < site_type.games.size(); ++g)
    games_of_month[std::string_view(site_type.game_times[g]).substr(0, 7)].push_back(g);
  site_type.month_of_game.resize(site_type.games.size());
  for (auto& [text, games] : games_of_month) {
    // Done before the push_back, while months.size() is still this month's index.
    for (const std::uint32_t g : games)
      site_type.month_of_game[g] = static_cast<std::uint32_t>(site_type.months.size());
    site_type.months.push_back({std::string(text), std::move(games)});
  }
}

std::vector<PlayerRecord> Month_Standings(const SiteType& site_type, std::size_t month) {
  std::vector<const HistoryGame*> games;
  games.reserve(site_type.months[month].games.size());
  for (const std::uint32_t g : site_type.months[month].games) games.push_back(&site_type.games[g]);
  return Rank_Records(Fold_Games(games, site_type.aliases), RankKey::kSkillPoints, nullptr);
}

}  // namespace tallyhawk::site
