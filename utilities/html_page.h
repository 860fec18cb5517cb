// The page of the HTML report: one page, written as a single line, with a fixed header (links,
// banner, credit, update and mail lines), four lines of facts (when, game type, ranking, comment)
// and a table with one row per non-blank record of a ranked stats file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "stats/player_record.h"
#include "utilities/report_settings.h"

namespace tallyhawk {

// The four fact lines of a page, as they are printed.
struct ReportFacts {
  std::string date;       // short date of the user's regional settings
  std::string time;       // long time of the user's regional settings
  std::string game_type;  // "Adversarial" or "Cooperative"
  std::string rank_key;   // the ranking's text, e.g. "Skill Points"
  std::string comment;    // Comment_Text of the comment box
};

inline constexpr std::size_t kCommentCapacity = 120;

// "None" for an empty text, otherwise its first 120 characters (the text is UTF-8; a character
// is never cut in two).
std::string Comment_Text(std::string_view edit_text);

// `text` with & < > " written as &amp; &lt; &gt; &quot;, and carriage return and line feed as
// &#13; and &#10; so that the page stays one line; every other byte as it is.
std::string Html_Escape(std::string_view text);

// `text` with only carriage return and line feed written as &#13; and &#10;: markup in it stays
// markup, and the page stays one line.
std::string Html_Line(std::string_view text);

// The whole page for `ranked` (records in ranked order; blank ones get no row). The comment and
// the credit are the page author's own texts: their markup stays markup, and line breaks become
// character references. Names and dates come from the game, addresses from the settings: they
// are escaped. The advert is left out when its image is not set.
std::string Html_Page(const ReportSettings& settings, const ReportFacts& facts,
                      const std::vector<PlayerRecord>& ranked);

}  // namespace tallyhawk
