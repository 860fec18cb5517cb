#include "site/site.h"

#include "site/page_frame.h"
#include "site/site_model.h"
#include "site/site_pages.h"

namespace tallyhawk::site {

SiteBuilt Build_Site(Env& env, const std::string& directory,
                     const std::vector<const GameTypeInfo*>& types, const Period& period) {
  const SiteModel model = Read_Site_Model(env, types, period);
  SiteWriter writer(env, directory);
  const std::string_view folders[] = {kPlayerFolder,  kGameFolder,  kHistoryFolder,
                                      kRankingFolder, kNamesFolder, kMonthFolder};
  for (const std::string_view folder : folders) writer.Make_Folder(folder);

  writer.Put("", kStylesheetName, Stylesheet());
  std::vector<TopTens> top_tens;
  for (const SiteType& site_type : model.types) {
    top_tens.push_back(Write_Ranking_Pages(writer, site_type));
    Write_Player_Pages(writer, site_type);
    Write_Game_Pages(writer, site_type);
    Write_History_Pages(writer, site_type);
    Write_Names_Pages(writer, site_type);
    Write_Month_Pages(writer, site_type);
  }
  Write_Search_Files(writer, model);
  Write_Activity_Page(writer, env, model);
  Write_Index_Page(writer, model, top_tens);

  for (const std::string_view folder : folders) writer.Remove_Others(folder, true);
  writer.Remove_Others("", false);
  return {writer.counts(), model.unreadable};
}

}  // namespace tallyhawk::site
