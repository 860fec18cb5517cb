// The frame every page of the site shares: the document head (charset, title, the one
// stylesheet), the navigation bar and the footer; and the site's addresses. Pages live in the
// site's directory or one folder below it; `root` is "" or "../" accordingly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "stats/game_type.h"
#include "utilities/ranking.h"

namespace tallyhawk::site {

// The folders of the site.
inline constexpr std::string_view kPlayerFolder = "player";
inline constexpr std::string_view kGameFolder = "game";
inline constexpr std::string_view kRankingFolder = "ranking";
inline constexpr std::string_view kNamesFolder = "names";
inline constexpr std::string_view kHistoryFolder = "history";

inline constexpr std::string_view kStylesheetName = "style.css";
inline constexpr std::string_view kSearchScriptName = "search.js";
inline constexpr std::string_view kSearchIndexName = "players.js";

// The stylesheet: the dark look of the report.
std::string_view Stylesheet();

// "adversarial", "cooperative": the type's text in lower case, for file names.
std::string Type_Slug(const GameTypeInfo& type);
// "skill", "kills", ..., "kills-per-game": the key's part of a ranking page's name.
std::string_view Key_Slug(RankKey key);

// File names (without folder) and addresses from `root`.
std::string Player_File(std::string_view page);
std::string Game_File(std::uint32_t game_id);
std::string Ranking_File(const GameTypeInfo& type, RankKey key, std::size_t page_number);
std::string Names_File(const GameTypeInfo& type, std::size_t page_number);
std::string History_File(const GameTypeInfo& type, std::size_t page_number);
std::string Link(std::string_view root, std::string_view folder, std::string_view file);

// Opens a page: everything up to and including the start of <main>. `title` is HTML already.
void Begin_Page(std::string& page, std::string_view root, std::string_view title_html);
// Closes a page opened by Begin_Page.
void End_Page(std::string& page);

// "First Previous Page k of n Next Last", each linked to `file_of(page number)` but the
// current; nothing when there is one page.
void Append_Pager(std::string& page, std::size_t number, std::size_t pages,
                  const std::function<std::string(std::size_t)>& file_of);

// Appends "<a href=\"HREF\">TEXT</a>"; both are HTML already.
void Append_Link(std::string& page, std::string_view href, std::string_view text_html);

}  // namespace tallyhawk::site
