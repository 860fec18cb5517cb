#include "site/page_frame.h"
#include "site/site_pages.h"
#include "site/site_text.h"
#include "utilities/html_page.h"

namespace tallyhawk::site {

void Write_Game_Pages(SiteWriter& writer, const SiteType& site_type) {
  for (std::size_t g = 0; g < site_type.games.size(); ++g) {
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
      page += "<tr><td>" + Player_Name_Html(site_type, "../", figures.name_view()) + "</td><td>" +
              Html_Text(game.statuses[b]) + "</td><td class=\"n\">" +
              std::to_string(figures.kills()) + "</td><td class=\"n\">" +
              std::to_string(figures.deaths()) + "</td><td class=\"n\">" +
              std::to_string(figures.hitsum()) + "%</td><td class=\"n\">" +
              std::to_string(figures.fired()) + "</td><td class=\"n\">" +
              std::to_string(figures.taken()) + "</td></tr>\n";
    }
    page += "</table>\n";
    End_Page(page);
    writer.Put(kGameFolder, Game_File(game.game_id), page);
  }
}

}  // namespace tallyhawk::site
