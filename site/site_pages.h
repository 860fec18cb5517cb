// The page writers of the site, one file each: they build every page of one kind into a string
// and hand it to the SiteWriter.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "env/env.h"
#include "site/site_model.h"
#include "site/site_writer.h"
#include "utilities/ranking.h"

namespace tallyhawk::site {

// Players per ranking page and per page of the alphabetical index.
inline constexpr std::size_t kRankingPageRows = 100;
inline constexpr std::size_t kNamesPageRows = 500;
inline constexpr std::size_t kHistoryPageRows = 500;
inline constexpr std::size_t kTopRows = 10;

// The first kTopRows records of each ranking, in the order of kRankKeys.
using TopTens = std::array<std::vector<PlayerRecord>, kRankKeys.size()>;

// The figure of `key` as the rankings show it: kills per game with two decimals, the hit
// percentage with "%", the others as numbers.
std::string Key_Figure_Text(RankKey key, const PlayerRecord& record);

// The player's name as HTML, linked to the player's page when the stats file has the name.
std::string Player_Name_Html(const SiteType& site_type, std::string_view root,
                             std::string_view name);

// Appends the cells that close a row of one player's figures in one game: status, kills,
// deaths, hit %, rounds fired and rounds taken.
void Append_Block_Cells(std::string& page, std::string_view status, const PlayerRecord& figures);

// "ranking/": every ranking of the type, paged; gives the top ten of each.
TopTens Write_Ranking_Pages(SiteWriter& writer, const SiteType& site_type);
// "player/": one page per player of the type.
void Write_Player_Pages(SiteWriter& writer, const SiteType& site_type);
// "game/": one page per game of the type.
void Write_Game_Pages(SiteWriter& writer, const SiteType& site_type);
// "history/": every game of the type, oldest first, so that a new game changes the last page
// only.
void Write_History_Pages(SiteWriter& writer, const SiteType& site_type);
// "names/": the players of the type in alphabetical order, paged.
void Write_Names_Pages(SiteWriter& writer, const SiteType& site_type);
// The search index and its script, over every type.
void Write_Search_Files(SiteWriter& writer, const SiteModel& model);
// "activity.html": games per day and per week.
void Write_Activity_Page(SiteWriter& writer, Env& env, const SiteModel& model);
// The folder of the standings per month, and the name of page N of a month's ("YYYY-MM").
inline constexpr std::string_view kMonthFolder = "month";
std::string Month_File(const GameTypeInfo& type, std::string_view month, std::size_t page_number);
// "month/": the standings of each month of the type, paged.
void Write_Month_Pages(SiteWriter& writer, const SiteType& site_type);
// The links to the first page of each month's standings, for the front page; nothing without
// a month.
void Append_Month_Links(std::string& page, const SiteType& site_type);
// The months the player played in, each linked to its standings.
void Append_Player_Months(std::string& page, const SiteType& site_type, const SitePlayer& player);

// "index.html": the front page.
void Write_Index_Page(SiteWriter& writer, const SiteModel& model,
                      const std::vector<TopTens>& top_tens);

}  // namespace tallyhawk::site
