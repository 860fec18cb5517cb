// "month/TYPE-YYYY-MM-N.html": the standings of each month, ranked by Skill Points and paged as
// the rankings are; the links to them from the front page and from each player's page. A
// player's page names the months only, not the player's rank in them, so that a game changes
// the pages of its own players and no other.
#include <algorithm>

#include "site/page_frame.h"
#include "site/site_months.h"
#include "site/site_pages.h"
#include "site/site_text.h"
#include "utilities/html_page.h"

namespace tallyhawk::site {
namespace {

// The columns after rank and name.
constexpr RankKey kMonthColumns[] = {RankKey::kSkillPoints,  RankKey::kKills,
                                     RankKey::kKillsPerGame, RankKey::kDeaths,
                                     RankKey::kAverageHit,   RankKey::kGamesPlayed};

// The months before and after `month`, linked, and the month itself.
void Append_Month_Steps(std::string& page, const SiteType& site_type, std::size_t month) {
  // Steps to the neighbours in the list of months, not in the calendar: with only 2024-01 and
  // 2024-03 listed, the first links straight to the second. The links are bare file names because
  // the pages of all months share one folder. Both checks are needed before indexing, the first
  // one also because month is unsigned and 0 - 1 would wrap.
  page += "<p class=\"pager\">";
  if (month > 0) {
    Append_Link(page, Month_File(*site_type.type, site_type.months[month - 1].text, 1),
                "&larr; " + site_type.months[month - 1].text);
    page += ' ';
  }
  page += "<strong>" + site_type.months[month].text + "</strong>";
  if (month + 1 < site_type.months.size()) {
    page += ' ';
    Append_Link(page, Month_File(*site_type.type, site_type.months[month + 1].text, 1),
                site_type.months[month + 1].text + " &rarr;");
  }
  page += "</p>\n";
}

// Writes all pages of one month. The standings are worked out once and then cut into pages, so the
// pages agree with each other.
void Write_Month(SiteWriter& writer, const SiteType& site_type, std::size_t month) {
  const GameTypeInfo& type = *site_type.type;
  const std::string& text = site_type.months[month].text;
  const std::vector<PlayerRecord> ranked = Month_Standings(site_type, month);
  // Rounds up, and gives one page even to empty standings, because the links to a month lead to
  // its page 1.
  const std::size_t pages =
      std::max<std::size_t>(1, (ranked.size() + kRankingPageRows - 1) / kRankingPageRows);
  const auto file_of = [&](std::size_t to) { return Month_File(type, text, to); };
  for (std::size_t number = 1; number <= pages; ++number) {
    std::string page;
    Begin_Page(page, "../", std::string(type.text) + " standings of " + text);
    page +=
        "<p>The figures of the games recorded in " + text + " only, ranked by Skill Points.</p>\n";
    Append_Month_Steps(page, site_type, month);
    Append_Pager(page, number, pages, file_of);
    page += "<table>\n<tr><th class=\"n\">Rank</th><th>Name</th>";
    for (const RankKey key : kMonthColumns)
      page += "<th class=\"n\">" + Html_Escape(Rank_Key_Text(key)) + "</th>";
    page += "</tr>\n";
    const std::size_t end = std::min(ranked.size(), number * kRankingPageRows);
    // i runs over the whole standings, so ranks continue from page to page: page 2 begins with
    // rank kRankingPageRows + 1. The position is the rank, even between players with equal
    // figures.
    for (std::size_t i = (number - 1) * kRankingPageRows; i < end; ++i) {
      const PlayerRecord& record = ranked[i];
      page += "<tr><td class=\"n\">" + std::to_string(i + 1) + "</td><td>" +
              Player_Name_Html(site_type, "../", record.name_view()) + "</td>";
      // The same array drives the headings above and these cells, so a column added to
      // kMonthColumns appears in both.
      for (const RankKey key : kMonthColumns)
        page += "<td class=\"n\">" + Key_Figure_Text(key, record) + "</td>";
      page += "</tr>\n";
    }
    page += "</table>\n";
    Append_Pager(page, number, pages, file_of);
    End_Page(page);
    writer.Put(kMonthFolder, Month_File(type, text, number), page);
  }
}

}  // namespace

// The writer and every link get the name from here, which keeps them in step. Page 2 of "2024-03"
// is the type's slug followed by "-2024-03-2.html".
std::string Month_File(const GameTypeInfo& type, std::string_view month, std::size_t page_number) {
  return Type_Slug(type) + "-" + std::string(month) + "-" + std::to_string(page_number) + ".html";
}

// The set holds positions in site_type.months, counted from 0, not page numbers. A month is
// rewritten as a whole, since one more game can move players across its page breaks.
void Write_Month_Pages(SiteWriter& writer, const SiteType& site_type, const PageSet& months) {
  for (std::size_t month = 0; month < site_type.months.size(); ++month)
    if (months.Has(month)) Write_Month(writer, site_type, month);
}

// For a page at the root of the site, as the empty prefix shows; Append_Player_Months is the
// counterpart for pages one folder down. Without months nothing is added, not even the opening
// words.
void Append_Month_Links(std::string& page, const SiteType& site_type) {
  if (site_type.months.empty()) return;
  page += "<p>Standings by month:";
  for (const SiteMonth& month : site_type.months) {
    page += ' ';
    Append_Link(page, Link("", kMonthFolder, Month_File(*site_type.type, month.text, 1)),
                month.text);
  }
  page += "</p>\n";
}

void Append_Player_Months(std::string& page, const SiteType& site_type, const SitePlayer& player) {
  if (player.months.empty()) return;
  page += "<p>Standings by month:";
  // A player's months are positions in site_type.months, so they are valid only with the type the
  // player belongs to and have to be renewed when that list shifts.
  for (const std::uint32_t month : player.months) {
    page += ' ';
    const std::string& text = site_type.months[month].text;
    Append_Link(page, Link("../", kMonthFolder, Month_File(*site_type.type, text, 1)), text);
  }
  page += "</p>\n";
}

}  // namespace tallyhawk::site
