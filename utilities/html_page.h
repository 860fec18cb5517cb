// The page of the HTML report: one page, written as a single line, with a fixed header (links,
// banner, credit, update and mail lines), four lines of facts (when, game type, ranking, comment)
// and a table with one row per non-blank record of a ranked stats file. The page is single-byte
// windows-1252, as the names of the stats file are stored, and declares it.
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

// The charset the page is written in and declares: browsers read a page declared Latin-1 as
// windows-1252 too, and the game stores its names in the Windows code page.
inline constexpr std::string_view kPageCharset = "windows-1252";

// "None" for an empty text, otherwise its first 120 characters (the text is UTF-8; a character
// is never cut in two).
std::string Comment_Text(std::string_view edit_text);

// The UTF-8 `utf8` in the page's charset: ASCII and U+00A0 to U+00FF as their bytes, every
// other character as a character reference. A text that is not UTF-8 (a settings file saved in
// the Windows code page) is in the page's charset already and stays as it is.
std::string Page_Charset_Text(std::string_view utf8);

// `text` with & < > " written as &amp; &lt; &gt; &quot;, and carriage return and line feed as
// &#13; and &#10; so that the page stays one line; every other byte as it is.
std::string Html_Escape(std::string_view text);

// `text` with only carriage return and line feed written as &#13; and &#10;: markup in it stays
// markup, and the page stays one line.
std::string Html_Line(std::string_view text);

// The whole page for `ranked` (records in ranked order; blank ones get no row). The comment and
// the credit are the page author's own texts: their markup stays markup, and line breaks become
// character references. Names and dates come from the game, addresses from the settings: they
// are escaped. Names are written as stored; every other text is UTF-8 (Page_Charset_Text). The
// advert is left out when its image is not set.
std::string Html_Page(const ReportSettings& settings, const ReportFacts& facts,
                      const std::vector<PlayerRecord>& ranked);

}  // namespace tallyhawk
