/*
 * Renders a page for each wanted player of a type: aliases, totals, months, charts and the table
 * of games. Write_Player_Pages drives the helpers, which append to one string, and hands the page
 * to the writer once it is closed. The game sections read the player's blocks, pairs of indexes
 * into the type's games and into the players of that game. Find_Blocks must therefore have run for
 * the same set of players first. Player_Name_Html serves other pages that link to a player.
 */
#include <algorithm>

#include "site/page_frame.h"
#include "site/site_pages.h"
#include "site/site_text.h"
#include "site/svg_chart.h"
#include "stats/merge.h"
#include "utilities/html_page.h"

namespace tallyhawk::site {
namespace {

// Both label and value go in unescaped, so callers escape any text that comes from a record.
void Append_Fact(std::string& page, std::string_view label, std::string_view value_html) {
  page += "<tr><td>";
  page += label;
  page += "</td><td class=\"n\">";
  page += value_html;
  page += "</td></tr>\n";
}

void Append_Totals(std::string& page, const PlayerRecord& record) {
  page += "<h2>Totals</h2>\n<table class=\"facts\">\n";
  // Expects a record that has been through Derive_Values, as Add_Players does for the player's own
  // copy.
  for (const auto& key : kRankKeys) Append_Fact(page, key.text, Key_Figure_Text(key.value, record));
  Append_Fact(page, "Last Played", Html_Text(record.date()));
  page += "</table>\n";
}

// The player's aliases, whose games are counted to them.
void Append_Other_Names(std::string& page, const std::vector<std::string>& names) {
  if (names.empty()) return;
  page += "<p>Also played as ";
  for (const std::string& name : names) {
    // Compares addresses, not text, to find the first and last name, so the loop must bind by
    // reference; a copy would never match. Three names read "A, B and C", two read "A and B".
    if (&name != &names.front()) page += &name == &names.back() ? " and " : ", ";
    page += "<b>" + Html_Text(name) + "</b>";
  }
  page += ".</p>\n";
}

void Append_Game_Link(std::string& page, const SiteType& site_type, std::uint32_t game) {
  // The argument is an index into the type's games, not a game's id; the games and their time
  // texts run in parallel, and the file name needs the id.
  Append_Link(page, Link("../", kGameFolder, Game_File(site_type.games[game].game_id)),
              Html_Escape(site_type.game_times[game]));
}

void Append_Charts(std::string& page, const SiteType& site_type, const SitePlayer& player) {
  // There must be at least one block: the first and last games and the lowest and highest values
  // are read below without a check. Append_Games returns early when there is none.
  const std::size_t count = player.blocks.size();
  Chart kills;
  kills.id = "kills";
  kills.title = "Kills per game";
  Chart hit;
  hit.id = "hit";
  hit.title = "Hit % per game";
  Chart skill;
  skill.id = "skill";
  skill.title = "Skill points after each game";
  skill.style = Chart::Style::kLine;
  // Skill points as the merge computes them from the sums of the games so far.
  MergedRecords sums({}, site_type.aliases);
  for (const GameBlock& block : player.blocks) {
    const PlayerRecord& figures = site_type.games[block.game].players[block.block];
    kills.values.push_back(figures.kills());
    hit.values.push_back(figures.hitsum());
    sums.Merge_Game({figures});
    // Only this player's blocks are merged, and blocks played under an alias count to the same
    // player, so the first record is the running total. It is read after each merge to give one
    // point per block.
    skill.values.push_back(sums.records().front().skill());
  }
  const std::string first = site_type.game_times[player.blocks.front().game].substr(0, 10);
  const std::string last = site_type.game_times[player.blocks.back().game].substr(0, 10);
  const std::string games = std::to_string(count) + (count == 1 ? " game" : " games");
  for (Chart* chart : {&kills, &hit, &skill}) {
    chart->x_label = "Games, oldest first";
    chart->first_x = first;
    chart->last_x = last;
    // These are iterators into the values, so the values must stay unchanged until the description
    // is built.
    const auto [low, high] = std::minmax_element(chart->values.begin(), chart->values.end());
    chart->description = chart->title + " over " + games + " from " + first + " to " + last +
                         ": lowest " + std::to_string(*low) + ", highest " + std::to_string(*high) +
                         ", last " + std::to_string(chart->values.back()) + ".";
  }
  page += "<h2>Over time</h2>\n<div class=\"charts\">\n";
  for (const Chart* chart : {&kills, &hit, &skill}) Append_Chart(page, *chart);
  page += "</div>\n";
}

void Append_Games(std::string& page, const SiteType& site_type, const SitePlayer& player) {
  page += "<h2>Games</h2>\n";
  // A player can come from the stats file while the games that were read hold none of theirs.
  // Returning here also protects the calls to front and back below.
  if (player.blocks.empty()) {
    page += "<p>The history holds no game of this player.</p>\n";
    return;
  }
  page += "<table class=\"facts\">\n";
  page += "<tr><td>First game</td><td>";
  Append_Game_Link(page, site_type, player.blocks.front().game);
  page += "</td></tr>\n<tr><td>Last game</td><td>";
  Append_Game_Link(page, site_type, player.blocks.back().game);
  page += "</td></tr>\n</table>\n";
  Append_Charts(page, site_type, player);
  page +=
      "<h2>Every game, newest first</h2>\n<table>\n<tr><th>Recorded</th><th>Status</th>"
      "<th class=\"n\">Kills</th><th class=\"n\">Deaths</th><th class=\"n\">Hit %</th>"
      "<th class=\"n\">Rounds Fired</th><th class=\"n\">Rounds Taken</th></tr>\n";
  // Blocks are stored in the order of the games, which the charts need, so the table walks them
  // backwards.
  for (auto it = player.blocks.rbegin(); it != player.blocks.rend(); ++it) {
    const HistoryGame& game = site_type.games[it->game];
    const PlayerRecord& figures = game.players[it->block];
    page += "<tr><td>";
    Append_Game_Link(page, site_type, it->game);
    page += "</td>";
    // Statuses run parallel to the players of a game, so the same block index picks both.
    Append_Block_Cells(page, game.statuses[it->block], figures);
  }
  page += "</table>\n";
}

}  // namespace

std::string Player_Name_Html(const SiteType& site_type, std::string_view root,
                             std::string_view name) {
  // The lookup resolves aliases: an alias links to the page of the player it counts to, while the
  // text keeps the name as given. A name without a player becomes plain escaped text.
  const SitePlayer* player = site_type.Find_Player(name);
  if (player == nullptr) return Html_Text(name);
  std::string html;
  Append_Link(html, Link(root, kPlayerFolder, Player_File(player->page)), Html_Text(name));
  return html;
}

void Write_Player_Pages(SiteWriter& writer, const SiteType& site_type, const PageSet& pages) {
  for (std::size_t p = 0; p < site_type.players.size(); ++p) {
    // The set holds indexes into players, counted from 0, the same numbers Find_Blocks uses. The
    // file name comes from the player's page, not from the index.
    if (!pages.Has(p)) continue;
    const SitePlayer& player = site_type.players[p];
    std::string page;
    Begin_Page(page, "../", Html_Text(player.record.name_view()));
    page += "<p>" + std::string(site_type.type->text) + " player.</p>\n";
    Append_Other_Names(page, site_type.aliases.Other_Names(player.record.name_view()));
    Append_Totals(page, player.record);
    Append_Player_Months(page, site_type, player);
    Append_Games(page, site_type, player);
    End_Page(page);
    writer.Put(kPlayerFolder, Player_File(player.page), page);
  }
}

}  // namespace tallyhawk::site
