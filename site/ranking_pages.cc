/*
 * Orders a type's records by each ranking key and renders the paged tables. Rank_Type comes first
 * and keeps just indexes into the records; Top_Tens and Write_Ranking_Pages take those orders and
 * fetch each record through Ranked_Record. The records must not be reordered in between. Entry k
 * of the orders, the top tens and the page sets belongs to entry k of kRankKeys.
 */
#include <algorithm>

#include "base/int32.h"
#include "site/page_frame.h"
#include "site/site_pages.h"
#include "site/site_text.h"
#include "utilities/html_page.h"
#include "utilities/kills_per_game.h"

namespace tallyhawk::site {
namespace {

// One column of the table. The key picks the figure in each row and also tells whether the heading
// is marked as the sorted one; the heading is written unescaped.
struct Column {
  const char* heading;
  RankKey key;
};

// The columns after rank and name, as the report orders them.
constexpr Column kColumns[] = {
    {"Skill Points", RankKey::kSkillPoints}, {"Kills", RankKey::kKills},
    {"Kills/Game", RankKey::kKillsPerGame},  {"Deaths", RankKey::kDeaths},
    {"Rounds Fired", RankKey::kRoundsFired}, {"Rounds Taken", RankKey::kRoundsTaken},
    {"Hit %", RankKey::kAverageHit},         {"Games", RankKey::kGamesPlayed},
};

// The links to the eight rankings of the type, the current one not linked.
void Append_Key_Links(std::string& page, const GameTypeInfo& type, RankKey current) {
  page += "<p class=\"pager\">Ranked by: ";
  for (const auto& key : kRankKeys) {
    if (key.value == current) {
      page += "<strong>" + std::string(key.text) + "</strong> ";
    } else {
      // Leads to page 1 whatever page is shown, since the same page number holds other players
      // under another key.
      Append_Link(page, Ranking_File(type, key.value, 1), key.text);
      page += ' ';
    }
  }
  page += "</p>\n";
}

void Append_Row(std::string& page, const SiteType& site_type, std::int32_t rank,
                const PlayerRecord& record) {
  page += "<tr><td class=\"n\">" + std::to_string(rank) + "</td><td>";
  // Add_Players makes no player for a blank record, so there is no page to link to.
  if (record.is_blank()) {
    page += "<span class=\"blank\">(blank record)</span>";
  } else {
    page += Player_Name_Html(site_type, "../", record.name_view());
  }
  page += "</td>";
  // Cells and headings both loop over kColumns, which keeps them aligned when a column is added or
  // moved.
  for (const Column& column : kColumns)
    page += "<td class=\"n\">" + Key_Figure_Text(column.key, record) + "</td>";
  page += "<td>" + Html_Text(record.date()) + "</td></tr>\n";
}

// The record at `position` of a ranking, its values derived as the ranking shows them.
PlayerRecord Ranked_Record(const SiteType& site_type, const std::vector<std::uint32_t>& order,
                           std::size_t position) {
  // Works on a copy, so the type's records stay as they were read. The position must be below the
  // size of the order.
  PlayerRecord record = site_type.records[order[position]];
  Derive_Values(record);
  return record;
}

void Write_Ranking(SiteWriter& writer, const SiteType& site_type, RankKey key,
                   const std::vector<std::uint32_t>& ranked, const PageSet& wanted) {
  const GameTypeInfo& type = *site_type.type;
  const std::size_t shown = std::min(ranked.size(), kRankedRows);
  // Rounds up: if a page held 100 rows, 250 shown records would give (250 + 99) / 100 = 3 pages.
  // The minimum of one gives an empty ranking a page too, which the links from the other keys rely
  // on.
  const std::size_t pages =
      std::max<std::size_t>(1, (shown + kRankingPageRows - 1) / kRankingPageRows);
  const auto file_of = [&](std::size_t to) { return Ranking_File(type, key, to); };
  for (std::size_t number = 1; number <= pages; ++number) {
    // Pages in this set are numbered from 1, unlike the players, which go by index.
    if (!wanted.Has(number)) continue;
    std::string page;
    Begin_Page(page, "../",
               std::string(type.text) + " ranking by " + Html_Escape(Rank_Key_Text(key)));
    Append_Key_Links(page, type, key);
    Append_Pager(page, number, pages, file_of);
    if (ranked.empty()) {
      page += "<p>No player has been recorded.</p>\n";
    } else {
      page += "<table>\n<tr><th class=\"n\">Rank</th><th>Name</th>";
      for (const Column& column : kColumns) {
        page += column.key == key ? "<th class=\"n sorted\">" : "<th class=\"n\">";
        page += column.heading;
        page += "</th>";
      }
      page += "<th>Last Played</th></tr>\n";
      // The last page may be short. With 100 rows a page and 250 shown, page 3 covers positions
      // 200 to 249.
      const std::size_t end = std::min(shown, number * kRankingPageRows);
      for (std::size_t i = (number - 1) * kRankingPageRows; i < end; ++i) {
        // The rank is the position plus one, so it runs on across pages (position 200 is rank 201)
        // and records with equal figures still get different ranks.
        Append_Row(page, site_type, Add32(static_cast<std::int32_t>(i), 1),
                   Ranked_Record(site_type, ranked, i));
      }
      page += "</table>\n";
      // Only the last page carries the note, and only when the row limit has cut records off.
      if (number == pages && shown < ranked.size()) {
        page += "<p>The ranking shows the best " + std::to_string(shown) + " of " +
                std::to_string(ranked.size()) +
                " records. Every player's figures are on their own page, found by the search "
                "box or in the players from A to Z.</p>\n";
      }
    }
    Append_Pager(page, number, pages, file_of);
    End_Page(page);
    writer.Put(kRankingFolder, Ranking_File(type, key, number), page);
  }
}

}  // namespace

std::string Key_Figure_Text(RankKey key, const PlayerRecord& record) {
  // Kills per game and the hit average need their own format; the other keys print as plain
  // integers. Ranking rows and player totals pass records that have been through Derive_Values.
  switch (key) {
    case RankKey::kKillsPerGame:
      return Kills_Per_Game_Cell(record);
    case RankKey::kAverageHit:
      return std::to_string(record.hitper()) + "%";
    default:
      return std::to_string(Rank_Key_Value(key, record));
  }
}

RankOrders Rank_Type(const SiteType& site_type) {
  RankOrders rankings;
  for (std::size_t k = 0; k < kRankKeys.size(); ++k) {
    std::vector<std::uint32_t>& order = rankings[k];
    order.reserve(site_type.records.size());
    // The callback receives positions counted from 1, so one is taken off to index the records.
    // The order of the calls is the order of the ranking.
    Rank_Records(site_type.records, kRankKeys[k].value,
                 [&](std::uint32_t position, std::uint32_t) { order.push_back(position - 1); });
  }
  return rankings;
}

TopTens Top_Tens(const SiteType& site_type, const RankOrders& rankings) {
  TopTens top_tens;
  for (std::size_t k = 0; k < kRankKeys.size(); ++k) {
    // A type with fewer records than kTopRows gets a shorter list, possibly an empty one.
    const std::size_t shown = std::min(rankings[k].size(), kTopRows);
    for (std::size_t i = 0; i < shown; ++i)
      top_tens[k].push_back(Ranked_Record(site_type, rankings[k], i));
  }
  return top_tens;
}

void Write_Ranking_Pages(SiteWriter& writer, const SiteType& site_type, const RankOrders& rankings,
                         const std::array<PageSet, kRankKeys.size()>& pages) {
  for (std::size_t k = 0; k < kRankKeys.size(); ++k)
    Write_Ranking(writer, site_type, kRankKeys[k].value, rankings[k], pages[k]);
}

}  // namespace tallyhawk::site
