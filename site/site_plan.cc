#include "site/site_plan.h"

#include <algorithm>
#include <span>
#include <unordered_set>

#include "site/site_pages.h"

namespace tallyhawk::site {
namespace {

std::size_t Page_Count(std::size_t rows, std::size_t rows_per_page) {
  return std::max<std::size_t>(1, (rows + rows_per_page - 1) / rows_per_page);
}

// Adds to `pages` the pages of a paged list whose rows differ: `same(i)` tells whether row i
// shows what it showed. Another number of pages changes every page's pager.
template <typename Same>
void Add_Changed_Rows(PageSet& pages, std::size_t old_rows, std::size_t rows,
                      std::size_t rows_per_page, const Same& same) {
  if (Page_Count(old_rows, rows_per_page) != Page_Count(rows, rows_per_page)) {
    pages.Add_All();
    return;
  }
  for (std::size_t i = 0; i < rows; ++i) {
    if (i >= old_rows || !same(i)) pages.Add(i / rows_per_page + 1);
  }
}

bool All_Below(const std::vector<std::uint32_t>& indexes, std::size_t limit) {
  return std::ranges::all_of(indexes, [&](std::uint32_t index) { return index < limit; });
}

std::optional<TypePlan> Plan_Type(const TypeState& old, const TypeState& now,
                                  const SiteType& site_type) {
  // The records, players and games the last build showed stay where they were.
  if (old.type != now.type || now.records.size() < old.records.size() ||
      now.pages.size() < old.pages.size() || now.game_ids.size() < old.game_ids.size())
    return std::nullopt;
  for (std::size_t i = 0; i < old.records.size(); ++i) {
    if (old.records[i].name_view() != now.records[i].name_view()) return std::nullopt;
  }
  // A state is checked before it is trusted, though its checksum held.
  if (!All_Below(old.name_order, old.pages.size())) return std::nullopt;
  for (const std::vector<std::uint32_t>& order : old.rankings) {
    if (!All_Below(order, old.records.size())) return std::nullopt;
  }
  if (!std::equal(old.pages.begin(), old.pages.end(), now.pages.begin()) ||
      !std::equal(old.game_ids.begin(), old.game_ids.end(), now.game_ids.begin()))
    return std::nullopt;

  TypePlan plan;
  const std::size_t old_players = old.pages.size();
  const std::size_t old_games = old.game_ids.size();
  // A new game's page and the pages of its players.
  for (std::size_t g = old_games; g < site_type.games.size(); ++g) {
    plan.games.Add(g);
    for (const PlayerRecord& block : site_type.games[g].players) {
      const auto found = site_type.player_of_name.find(block.name_view());
      if (found != site_type.player_of_name.end()) plan.players.Add(found->second);
    }
  }
  // A new player's page, and the pages of their games, where the name is now a link.
  std::unordered_set<std::string_view> new_names;
  for (std::size_t p = old_players; p < site_type.players.size(); ++p) {
    plan.players.Add(p);
    new_names.insert(site_type.players[p].record.name_view());
  }
  for (std::size_t g = 0; g < old_games && !new_names.empty(); ++g) {
    for (const PlayerRecord& block : site_type.games[g].players) {
      if (new_names.contains(block.name_view())) plan.games.Add(g);
    }
  }
  // A player whose record changed.
  for (std::size_t p = 0; p < old_players; ++p) {
    const std::uint32_t record = site_type.players[p].record_index;
    if (!(old.records[record] == now.records[record])) plan.players.Add(p);
  }

  for (std::size_t k = 0; k < kRankKeys.size(); ++k) {
    const std::vector<std::uint32_t>& old_order = old.rankings[k];
    const std::vector<std::uint32_t>& order = now.rankings[k];
    const std::size_t shown = std::min(order.size(), kRankedRows);
    Add_Changed_Rows(
        plan.rankings[k], std::min(old_order.size(), kRankedRows), shown, kRankingPageRows,
        [&](std::size_t i) { return old.records[old_order[i]] == now.records[order[i]]; });
    // The last page says how many records the ranking holds.
    if (old_order.size() != order.size()) plan.rankings[k].Add(Page_Count(shown, kRankingPageRows));
  }
  // The old players keep their indexes, so the old order's pages are found from today's names.
  const std::vector<std::size_t> old_starts = Names_Page_Starts(site_type, old.name_order);
  const std::vector<std::size_t> starts = Names_Page_Starts(site_type, now.name_order);
  if (old_starts.size() != starts.size()) {
    plan.names.Add_All();
  } else {
    for (std::size_t k = 0; k < starts.size(); ++k) {
      const auto rows = [&](const std::vector<std::uint32_t>& order,
                            const std::vector<std::size_t>& page_starts) {
        const std::size_t end = k + 1 < page_starts.size() ? page_starts[k + 1] : order.size();
        return std::span(order).subspan(page_starts[k], end - page_starts[k]);
      };
      if (!std::ranges::equal(rows(old.name_order, old_starts), rows(now.name_order, starts)))
        plan.names.Add(k + 1);
    }
  }
  Add_Changed_Rows(plan.history, old_games, now.game_ids.size(), kHistoryPageRows,
                   [&](std::size_t i) { return i < old_games; });
  return plan;
}

}  // namespace

std::vector<TypePlan> Full_Plan(std::size_t types) {
  std::vector<TypePlan> plans(types);
  for (TypePlan& plan : plans) {
    for (PageSet* pages : {&plan.players, &plan.games, &plan.history, &plan.names})
      pages->Add_All();
    for (PageSet& pages : plan.rankings) pages.Add_All();
  }
  return plans;
}

std::optional<std::vector<TypePlan>> Plan_Update(const SiteState& old, const SiteState& now,
                                                 const SiteModel& model) {
  if (old.time_probes != now.time_probes || old.types.size() != now.types.size())
    return std::nullopt;
  std::vector<TypePlan> plans;
  for (std::size_t t = 0; t < now.types.size(); ++t) {
    // A player's page lists the player's other names and counts their games.
    if (old.types[t].aliases != now.types[t].aliases) return std::nullopt;
    std::optional<TypePlan> plan = Plan_Type(old.types[t], now.types[t], model.types[t]);
    if (!plan) return std::nullopt;
    plans.push_back(std::move(*plan));
  }
  return plans;
}

}  // namespace tallyhawk::site
