#include "site/site_months.h"

#include <map>

#include "utilities/ranking.h"

namespace tallyhawk::site {

void Add_Months(SiteType& site_type) {
  std::map<std::string, std::vector<const HistoryGame*>> games_of_month;
  for (std::size_t g = 0; g < site_type.games.size(); ++g)
    games_of_month[site_type.game_times[g].substr(0, 7)].push_back(&site_type.games[g]);
  for (const auto& [text, games] : games_of_month) {
    const auto month = static_cast<std::uint32_t>(site_type.months.size());
    std::vector<PlayerRecord> ranked =
        Rank_Records(Fold_Games(games, site_type.aliases), RankKey::kSkillPoints, nullptr);
    for (const PlayerRecord& record : ranked) {
      const auto it = site_type.player_of_name.find(record.name_view());
      if (it != site_type.player_of_name.end())
        site_type.players[it->second].months.push_back(month);
    }
    site_type.months.push_back({text, std::move(ranked)});
  }
}

}  // namespace tallyhawk::site
