// The page writers of the site, one file each: they build every page of one kind into a string
// and hand it to the SiteWriter.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "env/env.h"
#include "site/page_set.h"
#include "site/site_model.h"
#include "site/site_writer.h"
#include "utilities/ranking.h"

namespace tallyhawk::site {

// Players per ranking page and per page of the alphabetical index.
inline constexpr std::size_t kRankingPageRows = 100;
// The rows a ranking shows: the best of each key. A game moves its players up past many others,
// which changes the rank of every row between their old and new places: with every record
// ranked, one game of 16 changed 80% of the ranking pages of 100,000 players. Ranks below these
// rows change with nearly every game; every player's figures are on their own page.
inline constexpr std::size_t kRankedRows = 1000;
// The alphabetical index's pages hold kNamesPageRows names on average (Names_Page_Starts).
inline constexpr std::size_t kNamesPageRows = 500;
inline constexpr std::size_t kHistoryPageRows = 500;
inline constexpr std::size_t kTopRows = 10;

// The first kTopRows records of each ranking, in the order of kRankKeys.
using TopTens = std::array<std::vector<PlayerRecord>, kRankKeys.size()>;

// Each ranking of a type as the indexes of the ranked records in SiteType::records, best first,
// in the order of kRankKeys.
using RankOrders = std::array<std::vector<std::uint32_t>, kRankKeys.size()>;

// The figure of `key` as the rankings show it: kills per game with two decimals, the hit
// percentage with "%", the others as numbers.
std::string Key_Figure_Text(RankKey key, const PlayerRecord& record);

// The player's name as HTML, linked to the player's page when the stats file has the name.
std::string Player_Name_Html(const SiteType& site_type, std::string_view root,
                             std::string_view name);

// Appends the cells that close a row of one player's figures in one game: status, kills,
// deaths, hit %, rounds fired and rounds taken.
void Append_Block_Cells(std::string& page, std::string_view status, const PlayerRecord& figures);

// Every ranking of the type, with the rank rules of `rank`.
RankOrders Rank_Type(const SiteType& site_type);
// The top ten of each ranking.
TopTens Top_Tens(const SiteType& site_type, const RankOrders& rankings);

// The writers of the pages of one type put the pages of `pages` (numbers from 1 of a paged list,
// indexes of players and games) and skip the others.
// "ranking/": every ranking of the type, paged.
void Write_Ranking_Pages(SiteWriter& writer, const SiteType& site_type, const RankOrders& rankings,
                         const std::array<PageSet, kRankKeys.size()>& pages);
// "player/": one page per player of the type.
void Write_Player_Pages(SiteWriter& writer, const SiteType& site_type, const PageSet& pages);
// "game/": one page per game of the type.
void Write_Game_Pages(SiteWriter& writer, const SiteType& site_type, const PageSet& pages);
// "history/": every game of the type, oldest first, so that a new game changes the last page
// only.
void Write_History_Pages(SiteWriter& writer, const SiteType& site_type, const PageSet& pages);
// Where each page of the alphabetical index of `name_order` (indexes into SiteType::players)
// starts, the first at 0. A page ends after a name whose checksum is a multiple of
// kNamesPageRows, so that the pages depend on their own names only: a new name changes its own
// page, not every page after it.
std::vector<std::size_t> Names_Page_Starts(const SiteType& site_type,
                                           const std::vector<std::uint32_t>& name_order);
// "names/": the players of the type in alphabetical order, paged.
void Write_Names_Pages(SiteWriter& writer, const SiteType& site_type, const PageSet& pages);
// The search index and its script, over every type.
void Write_Search_Files(SiteWriter& writer, const SiteModel& model);
// "activity.html": games per day and per week.
void Write_Activity_Page(SiteWriter& writer, Env& env, const SiteModel& model);
// The folder of the standings per month, and the name of page N of a month's ("YYYY-MM").
inline constexpr std::string_view kMonthFolder = "month";
std::string Month_File(const GameTypeInfo& type, std::string_view month, std::size_t page_number);
// "month/": the standings of each month of the type, paged.
void Write_Month_Pages(SiteWriter& writer, const SiteType& site_type, const PageSet& months);
// The links to the first page of each month's standings, for the front page; nothing without
// a month.
void Append_Month_Links(std::string& page, const SiteType& site_type);
// The months the player played in, each linked to its standings.
void Append_Player_Months(std::string& page, const SiteType& site_type, const SitePlayer& player);

// "index.html": the front page.
void Write_Index_Page(SiteWriter& writer, const SiteModel& model,
                      const std::vector<TopTens>& top_tens);

}  // namespace tallyhawk::site
