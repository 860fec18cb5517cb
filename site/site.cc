#include "site/site.h"

#include "site/page_frame.h"
#include "site/site_model.h"
#include "site/site_pages.h"
#include "site/site_plan.h"
#include "site/site_state.h"

namespace tallyhawk::site {
namespace {

// The months whose standings a build renders: those of the games it renders, and the month
// before each, whose page links the next one.
PageSet Months_Of(const SiteType& site_type, const PageSet& games) {
  if (games.all()) return PageSet::All();
  PageSet months;
  for (const std::size_t game : games.some()) {
    const std::uint32_t month = site_type.month_of_game[game];
    months.Add(month);
    if (month > 0) months.Add(month - 1);
  }
  return months;
}

}  // namespace

SiteBuilt Build_Site(Env& env, const std::string& directory,
                     const std::vector<const GameTypeInfo*>& types, const Period& period) {
  SiteModel model = Read_Site_Model(env, types, period);
  std::vector<RankOrders> rankings;
  for (const SiteType& site_type : model.types) rankings.push_back(Rank_Type(site_type));
  const SiteState state = Site_State_Of(env, model, rankings);

  SiteWriter writer(env, directory);
  const std::optional<SiteState> built_from = Read_Site_State(env, directory);
  std::optional<std::vector<TypePlan>> plans;
  if (built_from) plans = Plan_Update(*built_from, state, model);
  const bool whole = !plans;
  if (whole) {
    // A build cut short must not leave a state that an update would take for this site's.
    Remove_Site_State(env, directory);
    plans = Full_Plan(model.types.size());
  }
  const std::string_view folders[] = {kPlayerFolder,  kGameFolder,  kHistoryFolder,
                                      kRankingFolder, kNamesFolder, kMonthFolder};
  for (const std::string_view folder : folders) writer.Make_Folder(folder);

  writer.Put("", kStylesheetName, Stylesheet());
  std::vector<TopTens> top_tens;
  for (std::size_t t = 0; t < model.types.size(); ++t) {
    const TypePlan& plan = (*plans)[t];
    Find_Blocks(model.types[t], plan.players);
    const SiteType& site_type = model.types[t];
    Write_Ranking_Pages(writer, site_type, rankings[t], plan.rankings);
    top_tens.push_back(Top_Tens(site_type, rankings[t]));
    Write_Player_Pages(writer, site_type, plan.players);
    Write_Game_Pages(writer, site_type, plan.games);
    Write_History_Pages(writer, site_type, plan.history);
    Write_Names_Pages(writer, site_type, plan.names);
    Write_Month_Pages(writer, site_type, Months_Of(site_type, plan.games));
  }
  Write_Search_Files(writer, model);
  Write_Activity_Page(writer, env, model);
  Write_Index_Page(writer, model, top_tens);

  if (whole) {
    for (const std::string_view folder : folders) writer.Remove_Others(folder, true);
    writer.Remove_Others("", false);
  }
  // The state names only pages that outlast a power cut, and an update after one finds no page
  // torn: a page the state says is made is never made again.
  writer.Make_Durable();
  if (whole || state != *built_from) Write_Site_State(env, directory, state);
  return {writer.counts(), model.unreadable};
}

}  // namespace tallyhawk::site
