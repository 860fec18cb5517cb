/*
 * Builds the report page in one string, appended strictly in page order: header, fact lines,
 * column headings, then the rows. Html_Page drives this and first converts copies of the settings
 * and facts to the page's charset, so the appending functions expect converted texts. Cells are
 * put together from pieces: a constant opens a cell, and the code that uses it adds the value and
 * closes it.
 */
#include "utilities/html_page.h"

#include "base/int32.h"
#include "base/latin1.h"
#include "stats/version.h"
#include "utilities/kills_per_game.h"

namespace tallyhawk {
namespace {

// Begins with the quote that ends the width value, so it must directly follow the number: 84 and
// this text give width="84" height="1". It leaves the cell open for HeaderCell::rest.
constexpr std::string_view kHeaderCellOpening =
    R"(" height="1" style="background-color: rgb(0,0,0); color: rgb(255,255,255); border: 1px solid" bordercolor="#808080" bordercolorlight="#808080" bordercolordark="#808080">)";

struct HeaderCell {
  int width;
  std::string_view rest;
};

// The order here must be the order in which Append_Row writes its cells, since nothing else ties a
// figure to its heading.
constexpr HeaderCell kHeaderCells[] = {
    {84, R"(<align="center"><font color="#FFFFFF">Rank</font></strong></td>)"},
    {940, "Name</strong></td>"},
    {183, "Skill<br>Points</strong></td>"},
    {200, "Kills</strong></td>"},
    {57, "Average<br>Kills/Game</strong></td>"},
    {114, "Deaths</strong></td>"},
    {105, "Rounds<br>Fired</strong></td>"},
    {118, "Rounds<br>Taken</strong></td>"},
    {57, "Average<br>Hit %</strong></td>"},
    {174, "Games Played</strong></td>"},
    {87, "Last Played</td>"},
};

// This and the next three constants leave the cell open; whoever appends one must add the value
// and the closing td tag.
constexpr std::string_view kRankCell =
    R"(<td width="84" height="0"  style="padding-top: 3px" align="center"><font color="#FFFFFF">)";
constexpr std::string_view kNameCell =
    R"(<td width="940" height="0"  style="padding-top: 3px"> <font color="#C0C0C0">)";
constexpr std::string_view kFigureCell =
    R"(<td width="200" height="0"  style="padding-top: 3px"> <font color="#C0C0C0">)";
constexpr std::string_view kKillsPerGameCell =
    R"(<td width="100" height="0"  style="padding-top: 3px"> <font color="#C0C0C0">)";

// The character reference that stands for `c` in the page; nullptr for a byte written as it is.
// Line breaks always have one, the markup characters & < > " only when `markup` is set.
const char* Reference(char c, bool markup) {
  switch (c) {
    case '\r':
      return "&#13;";
    case '\n':
      return "&#10;";
    case '&':
      return markup ? "&amp;" : nullptr;
    case '<':
      return markup ? "&lt;" : nullptr;
    case '>':
      return markup ? "&gt;" : nullptr;
    case '"':
      return markup ? "&quot;" : nullptr;
    default:
      return nullptr;
  }
}

// A character the page's charset holds as its own byte: ASCII and U+00A0 to U+00FF, the same
// bytes in windows-1252 and Latin-1.
bool Is_Page_Byte(char32_t point) { return point < 0x80 || (point >= 0xA0 && point <= 0xFF); }

// The texts of the page that are not the game's (settings, comment, dates) in the page's charset.
ReportSettings In_Page_Charset(ReportSettings s) {
  // The pointers lead into the by-value parameter, so the caller's settings stay unchanged. A
  // UTF-8 text missing from this list would reach the page unconverted.
  for (std::string* text : {&s.HomePageUrl, &s.LogoImageUrl, &s.AdvertLinkUrl, &s.AdvertImageUrl,
                            &s.MailAddress, &s.CreditText, &s.SupportForumUrl}) {
    *text = Page_Charset_Text(*text);
  }
  return s;
}

ReportFacts In_Page_Charset(ReportFacts f) {
  for (std::string* text : {&f.date, &f.time, &f.game_type, &f.rank_key, &f.comment})
    *text = Page_Charset_Text(*text);
  return f;
}

// Looks at each input byte once and never at its own output, so the & of a reference it inserts is
// not escaped again. With markup set, A&B becomes A&amp;B; without it, the text stays A&B.
std::string Escape(std::string_view text, bool markup) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    if (const char* reference = Reference(c, markup)) {
      escaped += reference;
    } else {
      escaped += c;
    }
  }
  return escaped;
}

// Addresses stand inside quoted attributes, where a bare quote would end the value early, hence
// Html_Escape. The logo is drawn at the banner's size whatever picture is set.
void Append_Header(std::string& page, const ReportSettings& s) {
  const std::string home = Html_Escape(s.HomePageUrl);
  const std::string mail = Html_Escape(s.MailAddress);
  page += R"(<style type="text/css"> A:link {color: lime;} A:visited {color: lime;} </style>)";
  page += R"(<meta charset=")";
  page += kPageCharset;
  page += R"(">)";
  page += R"(<body bgcolor="#000000" text="#C0C0C0">)";
  page += R"(<p><a href=")" + home + R"("><a href=")" + home + R"("><img src=")" +
          Html_Escape(s.LogoImageUrl) + R"(" border="0" width="468" height="134"></a>)";
  page += "&nbsp;";
  if (!s.AdvertImageUrl.empty()) {  // without its image the advert would show a broken one
    page += R"(<a target="_blank" href=")" + Html_Escape(s.AdvertLinkUrl) + R"(">)";
    page += R"(<img src=")" + Html_Escape(s.AdvertImageUrl) + R"(" border="0"></a>)";
  }
  page += "<br>";
  page += R"(<font face="Verdana"><small><small>)";
  page += R"(<font color ="FFFFFF">Version )" TALLYHAWK_VERSION R"(  |  )" +
          Html_Line(s.CreditText) + R"(&nbsp;</font></small></small><br>)";
  page += R"(<small><small><font color="FFFFFF">Check for Program Updates: <a href=")" + home +
          R"(">Here.</a></font>)";
  page += R"(</small></small></font><font face="Verdana" color="#000000"></br>)";
  page += R"(<small><small><font color="FFFFFF">E-Mail: <a href="mailto:)" + mail + R"(">)" + mail +
          R"(</small></small></a></font></p>)";
}

void Append_Facts(std::string& page, const ReportFacts& f) {
  page +=
      R"(<small><font face="Verdana" color="FFFFFF">These Player Stats were last updated on <font color="000FF00">)" +
      f.date + R"(<font color="FFFFFF"> at <font color="00FF00">)" + f.time +
      R"(</small></font><br>)";
  page +=
      R"(<small><font face="Verdana" color="FFFFFF">These Stats were Recorded playing <font color="00FF00">)" +
      f.game_type + R"( <font color="FFFFFF">games.</small></font><br>)";
  page +=
      R"(<font face="Verdana" color="#FFFFFF"><small>Players are Ranked by:</small><strong><small><font color="00FF00">)" +
      f.rank_key + R"(</small></strong></font><br>)";
  page += R"(<small><font face="Verdana" color="FFFFFF">Comments: <font color="00FF00">)" +
          Html_Line(f.comment) + R"(</small></small></font><br>)";
}

void Append_Figure(std::string& page, std::int32_t value) {
  page += kFigureCell;
  page += std::to_string(value);
  page += "</td>";
}

// Expects an open table row: Html_Page opens the first, and each call ends by opening the next,
// which in HTML also ends the current one.
void Append_Row(std::string& page, std::int32_t rank, const PlayerRecord& r) {
  page += kRankCell;
  page += std::to_string(rank) + "</font></td>";
  page += kNameCell;
  // A stored name must not go through Page_Charset_Text: the bytes C3 A9, two characters in
  // windows-1252, are also valid UTF-8 and would shrink to the single byte E9.
  page += Html_Escape(r.name_view()) + "</td>";
  Append_Figure(page, r.skill());
  Append_Figure(page, r.kills());
  page += kKillsPerGameCell;
  page += Kills_Per_Game_Cell(r) + "</td>";
  Append_Figure(page, r.deaths());
  Append_Figure(page, r.fired());
  Append_Figure(page, r.taken());
  page += kFigureCell;
  page += std::to_string(r.hitper()) + "%</td>";
  Append_Figure(page, r.games());
  page += kFigureCell;
  page += "<small><small>" + Html_Escape(r.date()) + "</small></small></td>";
  page += "<tr>";
}

}  // namespace

// Must run on the UTF-8 text, before the charset conversion, because it counts characters by their
// first bytes. With 121 two-byte characters, the last one starts at byte 240, so the first 240
// bytes are kept.
std::string Comment_Text(std::string_view edit_text) {
  if (edit_text.empty()) return "None";
  std::size_t characters = 0;
  for (std::size_t i = 0; i < edit_text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(edit_text[i]);
    // Bytes 0x80 to 0xBF continue a character and are not counted.
    const bool starts_character = byte < 0x80 || byte >= 0xC0;
    if (starts_character && ++characters > kCommentCapacity)
      return std::string(edit_text.substr(0, i));
  }
  return std::string(edit_text);
}

std::string Page_Charset_Text(std::string_view utf8) {
  const std::optional<std::u32string> points = Utf8_Code_Points(utf8);
  // One faulty sequence is enough to keep the whole text as it came; nothing is converted in part.
  if (!points) return std::string(utf8);
  std::string text;
  text.reserve(utf8.size());
  for (const char32_t point : *points) {
    if (Is_Page_Byte(point)) {
      text += static_cast<char>(point);
    } else {
      // The number is the Unicode code point, not a windows-1252 byte: the euro sign, byte 0x80
      // there, is written as &#8364;.
      text += "&#" + std::to_string(static_cast<std::uint32_t>(point)) + ";";
    }
  }
  return text;
}

std::string Html_Escape(std::string_view text) { return Escape(text, true); }

std::string Html_Line(std::string_view text) { return Escape(text, false); }

std::string Html_Page(const ReportSettings& settings, const ReportFacts& facts,
                      const std::vector<PlayerRecord>& ranked) {
  std::string page;
  Append_Header(page, In_Page_Charset(settings));
  Append_Facts(page, In_Page_Charset(facts));
  page +=
      R"(<table border="0" width="100%" height="1" cellspacing="0" cellpadding="0" style="font-family: Verdana; font-size: smaller; color: rgb(255,255,255); bgcolor="#000000">)";
  page += "<tr>";
  for (const HeaderCell& cell : kHeaderCells) {
    page += R"(<td width=")" + std::to_string(cell.width);
    page += kHeaderCellOpening;
    page += cell.rest;
  }
  page += "</tr>";
  page += "<tr>";
  std::int32_t rank = 1;
  for (const PlayerRecord& record : ranked) {
    // Skipped before a rank is used up, so a record, a blank one and another record give ranks 1
    // and 2. Ranks come from position alone, so equal players still get different numbers.
    if (record.is_blank()) continue;
    Append_Row(page, rank, record);
    rank = Add32(rank, 1);
  }
  // Closes the row that the last Append_Row opened, or the first one when there are no records to
  // show.
  page += "</tr>";
  page += "</table>";
  page += "</div>";
  return page;
}

}  // namespace tallyhawk
