/*
 * Writes the two ways to find a player: alphabetical lists of names for each type, and a search
 * index with the script that reads it. Both take the players in the order of name_order, whose
 * entries are positions in the players vector. The script loads the index when the search box is
 * first used; the index then calls tallyhawkPlayers, which keeps the entries and repeats the
 * search for text already typed. The script therefore has to define that function before the index
 * runs. A search lists at most 30 matches.
 */
#include <algorithm>

#include "base/coding.h"
#include "site/page_frame.h"
#include "site/site_pages.h"
#include "site/site_text.h"

namespace tallyhawk::site {
namespace {

// Finds players by part of their name in the search index, which is loaded on first use. The
// front page shows the search box only when this script runs; without it the alphabetical
// index of names is the way. "index.html?q=TEXT" opens with TEXT searched.
constexpr std::string_view kSearchScript = R"script((function () {
  "use strict";
  var finder = document.getElementById("finder");
  var box = document.getElementById("search");
  var list = document.getElementById("search-results");
  if (!finder || !box || !list) return;
  finder.hidden = false;
  var types = [];
  var players = null;
  var kShown = 30;
  function show() {
    var text = box.value.toLowerCase();
    list.textContent = "";
    if (!players || text === "") return;
    var shown = 0;
    for (var i = 0; i < players.length && shown < kShown; i++) {
      var player = players[i];
      if (player[0].toLowerCase().indexOf(text) < 0) continue;
      var item = document.createElement("li");
      var link = document.createElement("a");
      link.href = "player/" + player[1] + ".html";
      link.textContent = player[0];
      item.appendChild(link);
      item.appendChild(document.createTextNode(" (" + types[player[2]] + ")"));
      list.appendChild(item);
      shown++;
    }
    if (shown === 0) {
      var none = document.createElement("li");
      none.textContent = "No player's name holds this text.";
      list.appendChild(none);
    }
  }
  window.tallyhawkPlayers = function (indexTypes, entries) {
    types = indexTypes;
    players = entries;
    show();
  };
  function load() {
    if (document.getElementById("search-index")) return;
    var script = document.createElement("script");
    script.id = "search-index";
    script.src = "players.js";
    document.head.appendChild(script);
  }
  box.addEventListener("focus", load);
  box.addEventListener("input", function () {
    load();
    show();
  });
  // "index.html?q=TEXT" opens with TEXT searched.
  var asked = new URLSearchParams(window.location.search).get("q");
  if (asked) {
    box.value = asked;
    load();
  }
})();
)script";

}  // namespace

// Lets the names themselves decide the page breaks: a page ends after a name whose checksum
// divides by kNamesPageRows. With fixed row counts, one new name would push a row across every
// later break; here it changes its own page or splits it, and the other breaks stay at the same
// names. kNamesPageRows is thus not a limit, and a page can be longer or shorter.
std::vector<std::size_t> Names_Page_Starts(const SiteType& site_type,
                                           const std::vector<std::uint32_t>& name_order) {
  std::vector<std::size_t> starts = {0};
  // The last name is not tested, as a break after it would open an empty page. Writing i + 1 on
  // the left also keeps an empty order from wrapping, which leaves the single start 0 and so one
  // page.
  for (std::size_t i = 0; i + 1 < name_order.size(); ++i) {
    if (Checksum(site_type.players[name_order[i]].record.name_view()) % kNamesPageRows == 0)
      starts.push_back(i + 1);
  }
  return starts;
}

void Write_Names_Pages(SiteWriter& writer, const SiteType& site_type, const PageSet& wanted) {
  const GameTypeInfo& type = *site_type.type;
  const std::size_t count = site_type.name_order.size();
  const std::vector<std::size_t> starts = Names_Page_Starts(site_type, site_type.name_order);
  const std::size_t pages = starts.size();
  const auto file_of = [&](std::size_t to) { return Names_File(type, to); };
  for (std::size_t number = 1; number <= pages; ++number) {
    if (!wanted.Has(number)) continue;
    std::string page;
    Begin_Page(page, "../", std::string(type.text) + " players A to Z");
    Append_Pager(page, number, pages, file_of);
    if (count == 0) page += "<p>No player has been recorded.</p>\n";
    page += "<ul>\n";
    // starts counts from 0 and pages from 1, so starts[number] is where the next page begins. With
    // the starts 0 and 2 and five names, page 1 takes the positions 0 and 1, and page 2 takes 2 to
    // 4.
    const std::size_t end = number < pages ? starts[number] : count;
    for (std::size_t i = starts[number - 1]; i < end; ++i) {
      const SitePlayer& player = site_type.players[site_type.name_order[i]];
      page += "<li>";
      Append_Link(page, Link("../", kPlayerFolder, Player_File(player.page)),
                  Html_Text(player.record.name_view()));
      page += "</li>\n";
    }
    page += "</ul>\n";
    Append_Pager(page, number, pages, file_of);
    End_Page(page);
    writer.Put(kNamesFolder, Names_File(type, number), page);
  }
}

// The index is a script holding one call: first the texts of the types, then an entry of name,
// page and type number for each player. The search script reads entries by position and forms the
// link as "player/", the page and ".html", so this order and the naming of player pages must match
// it.
void Write_Search_Files(SiteWriter& writer, const SiteModel& model) {
  std::string index = "tallyhawkPlayers([";
  for (std::size_t t = 0; t < model.types.size(); ++t) {
    if (t > 0) index += ',';
    index += Json_String(model.types[t].type->text);
  }
  index += "],[\n";
  // Shared by all types, so that commas stand between entries even where one type ends and the
  // next begins, and none comes first when the first type has no players.
  bool first = true;
  for (std::size_t t = 0; t < model.types.size(); ++t) {
    const SiteType& site_type = model.types[t];
    for (const std::uint32_t i : site_type.name_order) {
      const SitePlayer& player = site_type.players[i];
      if (!first) index += ",\n";
      first = false;
      // t is the position of the type's text in the first array, which the loop above filled in
      // the same order. The name passes through Json_String, but page is put between quotes as it
      // is and so must need no escaping.
      index += '[' + Json_String(Display_Text(player.record.name_view())) + ",\"" + player.page +
               "\"," + std::to_string(t) + ']';
    }
  }
  index += "]);\n";
  writer.Put("", kSearchIndexName, index);
  writer.Put("", kSearchScriptName, kSearchScript);
}

}  // namespace tallyhawk::site
