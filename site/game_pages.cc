/*
 * Writes one page for each wanted game, with its facts and a row per player, and the paged lists
 * that link to those pages. Both writers walk the same games vector, in which a game's position
 * also finds its text in game_times. They build a page as a string and hand it to the SiteWriter,
 * skipping what the given PageSet does not hold. The pages lie one folder below the front page,
 * hence the "../" in their links.
 */
#include <algorithm>

#include "site/page_frame.h"
#include "site/site_pages.h"
#include "site/site_text.h"
#include "utilities/html_page.h"

namespace tallyhawk::site {

// Finishes a table row that the caller has opened and given its name cell. The order of the cells
// has to match the headings of the caller's table. hitsum() is printed as the percentage as it
// stands, without dividing by a number of games.
void Append_Block_Cells(std::string& page, std::string_view status, const PlayerRecord& figures) {
  page += "<td>" + Html_Text(status) + "</td><td class=\"n\">" + std::to_string(figures.kills()) +
          "</td><td class=\"n\">" + std::to_string(figures.deaths()) + "</td><td class=\"n\">" +
          std::to_string(figures.hitsum()) + "%</td><td class=\"n\">" +
          std::to_string(figures.fired()) + "</td><td class=\"n\">" +
          std::to_string(figures.taken()) + "</td></tr>\n";
}

void Write_Game_Pages(SiteWriter& writer, const SiteType& site_type, const PageSet& pages) {
  for (std::size_t g = 0; g < site_type.games.size(); ++g) {
    // The set holds positions in games, counted from 0, not game ids. In Write_History_Pages it
    // holds page numbers, counted from 1.
    if (!pages.Has(g)) continue;
    const HistoryGame& game = site_type.games[g];
    std::string page;
    Begin_Page(page, "../",
               std::string(site_type.type->text) + " game " + std::to_string(game.game_id));
    page += "<table class=\"facts\">\n<tr><td>Game type</td><td>" +
            std::string(site_type.type->text) + "</td></tr>\n<tr><td>Recorded</td><td>" +
            Html_Escape(site_type.game_times[g]) + "</td></tr>\n<tr><td>Players</td><td>" +
            std::to_string(game.players.size()) + "</td></tr>\n</table>\n";
    page +=
        "<h2>Players</h2>\n<table>\n<tr><th>Name</th><th>Status</th><th class=\"n\">Kills"
        "</th><th class=\"n\">Deaths</th><th class=\"n\">Hit %</th><th class=\"n\">Rounds "
        "Fired</th><th class=\"n\">Rounds Taken</th></tr>\n";
    for (std::size_t b = 0; b < game.players.size(); ++b) {
      const PlayerRecord& figures = game.players[b];
      page += "<tr><td>" + Player_Name_Html(site_type, "../", figures.name_view()) + "</td>";
      // statuses runs parallel to players: entry b of both belongs to the same player.
      Append_Block_Cells(page, game.statuses[b], figures);
    }
    page += "</table>\n";
    End_Page(page);
    writer.Put(kGameFolder, Game_File(game.game_id), page);
  }
}

void Write_History_Pages(SiteWriter& writer, const SiteType& site_type, const PageSet& wanted) {
  const GameTypeInfo& type = *site_type.type;
  const std::size_t count = site_type.games.size();
  // Rounds up, so one game more than kHistoryPageRows makes 2 pages. At least one page is counted
  // even without games, so that the front page's link to page 1 has a target.
  const std::size_t pages =
      std::max<std::size_t>(1, (count + kHistoryPageRows - 1) / kHistoryPageRows);
  const auto file_of = [&](std::size_t to) { return History_File(type, to); };
  for (std::size_t number = 1; number <= pages; ++number) {
    if (!wanted.Has(number)) continue;
    std::string page;
    Begin_Page(page, "../", std::string(type.text) + " games, oldest first");
    Append_Pager(page, number, pages, file_of);
    if (count == 0) page += "<p>The history holds no game of this type.</p>\n";
    page += "<ul>\n";
    // Page 1 covers the positions from 0 to kHistoryPageRows - 1, page 2 goes on at
    // kHistoryPageRows, and the last page is cut off at count. As the oldest games come first, a
    // game added at the end leaves the rows of the full pages unchanged.
    const std::size_t end = std::min(count, number * kHistoryPageRows);
    for (std::size_t g = (number - 1) * kHistoryPageRows; g < end; ++g) {
      const HistoryGame& game = site_type.games[g];
      page += "<li>";
      Append_Link(page, Link("../", kGameFolder, Game_File(game.game_id)),
                  Html_Escape(site_type.game_times[g]));
      page += " (" + std::to_string(game.players.size()) + " players)</li>\n";
    }
    page += "</ul>\n";
    Append_Pager(page, number, pages, file_of);
    End_Page(page);
    writer.Put(kHistoryFolder, History_File(type, number), page);
  }
}

}  // namespace tallyhawk::site
