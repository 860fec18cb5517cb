/*
 * Builds the HTML shell of a page and the file names its links use, by appending to a string the
 * caller owns. A page starts with Begin_Page, which leaves the main element open for the caller's
 * content, and End_Page closes it. Links and written files take their names from the same
 * functions, so both sides agree as long as nobody spells a name by hand. None of the functions
 * escapes HTML, so names and titles must arrive escaped.
 */
#include "site/page_frame.h"

#include "stats/version.h"

namespace tallyhawk::site {
namespace {

// The class names are shared with the code that writes the markup: n right-aligns figures, facts
// sets off the label column, sorted marks the ranking's key column and blank greys a record
// without a name. Renaming one here alone drops its styling without any error.
constexpr std::string_view kStylesheet = R"(body {
  margin: 0;
  background: #000;
  color: #c0c0c0;
  font: 14px Verdana, "DejaVu Sans", sans-serif;
}
a:link, a:visited { color: lime; }
a:hover, a:focus { color: #fff; }
header { background: #101010; border-bottom: 1px solid #808080; padding: 8px 16px; }
header nav a { margin-right: 16px; }
header .brand { color: #fff; font-weight: bold; }
main { padding: 8px 16px 24px; max-width: 1200px; }
footer { color: #808080; font-size: 11px; padding: 8px 16px; border-top: 1px solid #404040; }
h1 { color: #fff; font-size: 22px; }
h2 { color: #fff; font-size: 17px; margin-top: 28px; }
h3 { color: #fff; font-size: 14px; margin: 12px 0 4px; }
table { border-collapse: collapse; margin: 4px 0 12px; }
th { background: #000; color: #fff; border: 1px solid #808080; padding: 3px 8px; text-align: left;
  font-weight: bold; }
td { border-bottom: 1px solid #303030; padding: 3px 8px; }
td.n, th.n { text-align: right; }
th.sorted { color: lime; }
tr:hover td { background: #101810; }
.blank { color: #606060; }
.facts td:first-child { color: #fff; }
.grid { display: flex; flex-wrap: wrap; gap: 0 24px; }
.grid > section { min-width: 260px; }
.pager a, .pager span { margin-right: 10px; }
.charts { display: flex; flex-wrap: wrap; gap: 12px; }
svg.chart { background: #080808; border: 1px solid #404040; width: 100%; max-width: 560px;
  height: auto; }
svg.chart text { fill: #c0c0c0; font: 11px Verdana, "DejaVu Sans", sans-serif; }
svg.chart .title { fill: #fff; font-size: 13px; font-weight: bold; }
svg.chart .axis { stroke: #808080; stroke-width: 1; fill: none; }
svg.chart .grid { stroke: #282828; stroke-width: 1; }
svg.chart .bars { stroke: lime; }
svg.chart .line { stroke: lime; stroke-width: 2; fill: none; }
#search { background: #101010; color: #fff; border: 1px solid #808080; padding: 4px 8px;
  font: inherit; width: 260px; }
#search-results { list-style: none; padding: 0; }
#search-results li { padding: 2px 0; }
)";

// The navigation bar; `root` leads to the site's directory.
void Append_Navigation(std::string& page, std::string_view root) {
  // Both addresses start with root, so a page one folder down links "../index.html" while the
  // front page links "index.html".
  page += "<header><nav>";
  page += "<a class=\"brand\" href=\"";
  page += root;
  page += "index.html\">Tallyhawk league</a>";
  page += "<a href=\"";
  page += root;
  page += "activity.html\">Activity</a>";
  page += "</nav></header>\n";
}

}  // namespace

std::string_view Stylesheet() { return kStylesheet; }

std::string Type_Slug(const GameTypeInfo& type) {
  std::string slug(type.text);
  for (char& c : slug) {
    // Works on ASCII letters alone and ignores the locale, so file names come out the same
    // everywhere: 'C' is 67, and 67 - 65 + 97 = 99 is 'c'. Other bytes stay as they are.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return slug;
}

std::string_view Key_Slug(RankKey key) {
  // Without a default label a compiler can warn when a new key has no case. The return after the
  // switch covers values outside the enumeration.
  switch (key) {
    case RankKey::kSkillPoints:
      return "skill";
    case RankKey::kKills:
      return "kills";
    case RankKey::kDeaths:
      return "deaths";
    case RankKey::kRoundsFired:
      return "fired";
    case RankKey::kRoundsTaken:
      return "taken";
    case RankKey::kAverageHit:
      return "hit";
    case RankKey::kGamesPlayed:
      return "games";
    case RankKey::kKillsPerGame:
      return "kills-per-game";
  }
  return "skill";
}

std::string Player_File(std::string_view page) { return std::string(page) + ".html"; }

std::string Game_File(std::uint32_t game_id) { return std::to_string(game_id) + ".html"; }

std::string Ranking_File(const GameTypeInfo& type, RankKey key, std::size_t page_number) {
  // Page numbers start at 1. The second page of the cooperative ranking by kills per game is
  // "cooperative-kills-per-game-2.html".
  return Type_Slug(type) + "-" + std::string(Key_Slug(key)) + "-" + std::to_string(page_number) +
         ".html";
}

// "TYPE-N.html": page N of a list of the type's players or games, each in its own folder.
std::string Names_File(const GameTypeInfo& type, std::size_t page_number) {
  return Type_Slug(type) + "-" + std::to_string(page_number) + ".html";
}

// Returns the same text as Names_File for the same type and page, so the folder is all that tells
// the two lists apart.
std::string History_File(const GameTypeInfo& type, std::size_t page_number) {
  return Names_File(type, page_number);
}

std::string Link(std::string_view root, std::string_view folder, std::string_view file) {
  std::string link(root);
  // An empty folder must add no slash: with an empty root the result would become "/index.html",
  // which points at the server's root instead of the site's directory.
  if (!folder.empty()) {
    link += folder;
    link += '/';
  }
  link += file;
  return link;
}

void Begin_Page(std::string& page, std::string_view root, std::string_view title_html) {
  page += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
  page += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  page += "<title>";
  // The title is used here and again in the heading. Tags inside it would show as plain text in
  // the browser's title bar, so it should hold escaped text only.
  page += title_html;
  page += " - Tallyhawk league</title>\n";
  // An empty data address as the icon keeps browsers from asking the server for a favicon file.
  page += "<link rel=\"icon\" href=\"data:,\">\n";
  page += "<link rel=\"stylesheet\" href=\"";
  page += root;
  page += kStylesheetName;
  page += "\">\n</head>\n<body>\n";
  Append_Navigation(page, root);
  page += "<main>\n<h1>";
  page += title_html;
  page += "</h1>\n";
}

void End_Page(std::string& page) {
  // The version is joined by literal concatenation, so the macro must be a string literal. A new
  // version therefore changes the bytes of each page rendered with it.
  page += "</main>\n<footer>Made by Tallyhawk " TALLYHAWK_VERSION
          " from the stats files and the history.</footer>\n</body>\n</html>\n";
}

void Append_Pager(std::string& page, std::size_t number, std::size_t pages,
                  const std::function<std::string(std::size_t)>& file_of) {
  if (pages <= 1) return;
  const auto link = [&](std::size_t to, std::string_view text) {
    // Targets outside 1 to pages become plain text, which lets the calls below pass number - 1 and
    // number + 1 unchecked. On page 1 of 3, First and Previous are plain, Next leads to 2 and Last
    // to 3.
    if (to == number || to < 1 || to > pages) {
      page += "<span>" + std::string(text) + "</span>";
    } else {
      Append_Link(page, file_of(to), text);
    }
  };
  page += "<p class=\"pager\">";
  link(1, "First");
  link(number - 1, "Previous");
  page += "<span>Page " + std::to_string(number) + " of " + std::to_string(pages) + "</span>";
  link(number + 1, "Next");
  link(pages, "Last");
  page += "</p>\n";
}

void Append_Link(std::string& page, std::string_view href, std::string_view text_html) {
  page += "<a href=\"";
  page += href;
  page += "\">";
  page += text_html;
  page += "</a>";
}

}  // namespace tallyhawk::site
