/*
 * Builds the front page, "index.html": a search box, links to the lists of names and games, and
 * for each game type its latest games, months and top tens. The top tens come ready made from the
 * caller, while the latest games are picked here from the end of the history. The page lies at the
 * root of the site, so its links carry an empty prefix where the pages in folders use "../". The
 * search box works only together with the script loaded at the end.
 */
#include "base/int32.h"
#include "site/page_frame.h"
#include "site/site_pages.h"
#include "site/site_text.h"
#include "utilities/html_page.h"

namespace tallyhawk::site {
namespace {

constexpr std::size_t kLatestGames = 10;

// The block starts hidden and the search script reveals it, so a browser without scripts shows no
// dead box. The script finds its elements by the ids "finder", "search" and "search-results"; a
// change here has to be made there too.
void Append_Finder(std::string& page) {
  page +=
      "<div id=\"finder\" hidden>\n<label for=\"search\">Find a player by part of the name: "
      "</label><input id=\"search\" type=\"search\" autocomplete=\"off\">\n"
      "<ul id=\"search-results\" aria-live=\"polite\"></ul>\n</div>\n";
}

void Append_Latest_Games(std::string& page, const SiteType& site_type) {
  page += "<h3>Latest games</h3>\n";
  if (site_type.games.empty()) {
    page += "<p>The history holds no game of this type.</p>\n";
    return;
  }
  page += "<table>\n<tr><th>Recorded</th><th class=\"n\">Players</th><th>Best</th></tr>\n";
  const std::size_t shown = std::min(kLatestGames, site_type.games.size());
  for (std::size_t k = 0; k < shown; ++k) {
    // Games are stored oldest first, so this counts back from the end: with 25 games, k from 0 to
    // 9 gives the positions 24 down to 15. shown never exceeds the number of games, which keeps
    // the subtraction from wrapping.
    const std::size_t g = site_type.games.size() - 1 - k;
    const HistoryGame& game = site_type.games[g];
    page += "<tr><td>";
    Append_Link(page, Link("", kGameFolder, Game_File(game.game_id)),
                Html_Escape(site_type.game_times[g]));
    page += "</td><td class=\"n\">" + std::to_string(game.players.size()) + "</td><td>";
    // The player with the most kills, the first of equals.
    const PlayerRecord* best = nullptr;
    // The strict comparison keeps the earlier of equals: with 5, 7 and 7 kills the second player
    // stays best. A game without players leaves best null and its cell empty.
    for (const PlayerRecord& figures : game.players) {
      if (best == nullptr || figures.kills() > best->kills()) best = &figures;
    }
    if (best != nullptr) {
      page += Player_Name_Html(site_type, "", best->name_view()) + " (" +
              std::to_string(best->kills()) + " kills)";
    }
    page += "</td></tr>\n";
  }
  page += "</table>\n";
}

void Append_Top_Tens(std::string& page, const SiteType& site_type, const TopTens& top_tens) {
  page += "<div class=\"grid\">\n";
  // k picks both the key and its list, so top_tens must hold the lists in the order of kRankKeys.
  for (std::size_t k = 0; k < kRankKeys.size(); ++k) {
    const RankKey key = kRankKeys[k].value;
    page += "<section><h3>";
    Append_Link(page, Link("", kRankingFolder, Ranking_File(*site_type.type, key, 1)),
                std::string(kRankKeys[k].text));
    page += "</h3>\n<table>\n";
    std::int32_t rank = 1;
    for (const PlayerRecord& record : top_tens[k]) {
      page += "<tr><td class=\"n\">" + std::to_string(rank) + "</td><td>";
      // A blank record has no player page to link to, but it still takes up its rank. Ranks are
      // plain positions, so players with equal figures get successive numbers.
      page += record.is_blank() ? "<span class=\"blank\">(blank record)</span>"
                                : Player_Name_Html(site_type, "", record.name_view());
      page += "</td><td class=\"n\">" + Key_Figure_Text(key, record) + "</td></tr>\n";
      rank = Add32(rank, 1);
    }
    page += "</table>\n</section>\n";
  }
  page += "</div>\n";
}

}  // namespace

// top_tens runs parallel to model.types and needs an entry for each type.
void Write_Index_Page(SiteWriter& writer, const SiteModel& model,
                      const std::vector<TopTens>& top_tens) {
  std::string page;
  Begin_Page(page, "", "Tallyhawk league");
  Append_Finder(page);
  page += "<p>";
  for (const SiteType& site_type : model.types) {
    Append_Link(page, Link("", kNamesFolder, Names_File(*site_type.type, 1)),
                std::string(site_type.type->text) + " players A to Z");
    page += " &middot; ";
    Append_Link(page, Link("", kHistoryFolder, History_File(*site_type.type, 1)),
                "every " + std::string(site_type.type->text) + " game");
    // A separator may follow every type because the activity link always comes last.
    page += " &middot; ";
  }
  Append_Link(page, "activity.html", "Games per day and week");
  page += "</p>\n";
  for (std::size_t t = 0; t < model.types.size(); ++t) {
    const SiteType& site_type = model.types[t];
    page += "<h2>" + std::string(site_type.type->text) + "</h2>\n<p>" +
            std::to_string(site_type.players.size()) + " players, " +
            std::to_string(site_type.games.size()) + " games in the history.</p>\n";
    Append_Latest_Games(page, site_type);
    Append_Month_Links(page, site_type);
    Append_Top_Tens(page, site_type, top_tens[t]);
  }
  // Placed after the search box, since the script looks up its elements as soon as it runs and
  // gives up when one is absent.
  page += "<script src=\"search.js\"></script>\n";
  End_Page(page);
  writer.Put("", "index.html", page);
}

}  // namespace tallyhawk::site
