/*
 * Builds pages from settings, facts and records held in memory and compares the text Html_Page
 * returns with a golden file or with expected fragments; no page is written to disk. Several tests
 * run a table of inputs through the whole page and also through the helper for that kind of text,
 * so a fault in the helper can be told from one in its use. The settings and facts are shared
 * constants, and a test that needs another comment or credit changes a copy. Record names and
 * dates must come out escaped, while the comment and the credit keep their markup.
 */
#include "utilities/html_page.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"
#include "utilities/maintenance.h"

namespace tallyhawk {
namespace {

using testing::Make_Record;
using testing::Read_File;

// Each filled field has a value of its own, so one that lands in another's place makes the page
// differ from the golden file.
const ReportSettings kSettings{
    .HomePageUrl = "https://home.test/",
    .LogoImageUrl = "https://home.test/logo.jpg",
    .AdvertLinkUrl = "https://ads.test/ref",
    .AdvertImageUrl = "https://ads.test/banner.gif",
    .MailAddress = "maker@home.test",
    .CreditText = "Made by the test",
    .SupportForumUrl = "https://forum.test/",
    .SiteDirectory = {},
};

// Given by position: date, time, game type, label of the ranking and comment. The bare ampersand
// and the tag in the comment go into the page unescaped.
const ReportFacts kFacts{"16.12.2026", "21:05:07", "Cooperative", "Kills/Game",
                         "Well played & <b>thanks</b>"};

constexpr std::string_view kTableEnd = "<tr></tr></table></div>";

// The comparison is byte for byte, so even a change of spacing in the markup needs the golden file
// changed with it.
TEST(HtmlPageTest, PageMatchesTheGoldenFile) {
  PlayerRecord blank = Make_Record("Gone", 8, 1, 2, 0);
  Blank_Record(blank);
  PlayerRecord negative = Make_Record("Neg", -3, 0, 1, -10);  // a damaged record, shown as is
  const std::vector<PlayerRecord> ranked = {
      Make_Record("Hawk", 37, 2, 3, 90, 1234, 56),
      blank,
      Make_Record("<Sly & \"Fox\">", 3, 0, 2, 50, 10, 2, "1/2&3"),
      Make_Record("Zero", 0, 5, 4, 0),
      negative,
      Make_Record("One", 1, 0, 200, 0),
  };
  EXPECT_EQ(Html_Page(kSettings, kFacts, ranked),
            Read_File(TALLYHAWK_FIXTURES "/report_golden.html"));
}

TEST(HtmlPageTest, NoRecordsGiveHeaderRowAndEmptyTrailingRow) {
  const std::string page = Html_Page(kSettings, kFacts, {});
  EXPECT_TRUE(page.starts_with("<style type=\"text/css\">"));
  EXPECT_TRUE(page.ends_with("Last Played</td></tr>" + std::string(kTableEnd))) << page;
  EXPECT_EQ(page.find_first_of("\r\n"), std::string::npos);
}

TEST(HtmlPageTest, MarkupInNamesAndDatesIsShownLiterally) {
  const struct {
    std::string text, escaped;
  } cases[] = {
      {"<script>", "&lt;script&gt;"},           {"A&B", "A&amp;B"},
      {"\"quoted\"", "&quot;quoted&quot;"},     {"&amp;", "&amp;amp;"},
      {"line\r\nbreak", "line&#13;&#10;break"}, {"plain 'single' \xE9", "plain 'single' \xE9"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Html_Escape(c.text), c.escaped);
    // The date is the first ten characters of the same text, cut before escaping so that no
    // reference is cut in two. The text with the line break gives a date that ends in "brea".
    const std::string page =
        Html_Page(kSettings, kFacts, {Make_Record(c.text, 1, 0, 1, 0, 0, 0, c.text.substr(0, 10))});
    EXPECT_NE(page.find("<font color=\"#C0C0C0\">" + c.escaped + "</td>"), std::string::npos)
        << c.text;
    EXPECT_NE(page.find("<small><small>" + Html_Escape(c.text.substr(0, 10)) + "</small></small>"),
              std::string::npos)
        << c.text;
    EXPECT_EQ(page.find_first_of("\r\n"), std::string::npos) << c.text;
  }
}

// The comment is the page author's own text: its markup stays markup, but a line break in it
// must not break the page's single line.
TEST(HtmlPageTest, CommentKeepsItsMarkupAndWritesLineBreaksAsReferences) {
  // Each CR and each LF is replaced by itself: CR CR LF LF gives four references, and a CR LF pair
  // is not joined into one.
  const struct {
    std::string comment, written;
  } cases[] = {
      {"Friday <i>league</i> & \"cup\"", "Friday <i>league</i> & \"cup\""},
      {"two\r\nlines", "two&#13;&#10;lines"},
      {"\n<b>\rbold</b>\n", "&#10;<b>&#13;bold</b>&#10;"},
      {"\r\r\n\n", "&#13;&#13;&#10;&#10;"},
  };
  for (const auto& c : cases) {
    ReportFacts facts = kFacts;
    facts.comment = c.comment;
    const std::string page = Html_Page(kSettings, facts, {Make_Record("a", 1, 0, 1, 0)});
    EXPECT_NE(page.find("Comments: <font color=\"00FF00\">" + c.written + "</small>"),
              std::string::npos)
        << c.comment;
    EXPECT_EQ(page.find_first_of("\r\n"), std::string::npos) << c.comment;
    EXPECT_EQ(Html_Line(c.comment), c.written);
  }
}

// The page is windows-1252 as the stored names are: the comment and the settings come as UTF-8
// and are written in that charset, with references for what it cannot hold.
TEST(HtmlPageTest, CommentAndSettingsAreWrittenInThePageCharset) {
  // Characters from A0 to FF become the single byte of that value, so C3 BC turns into FC. The
  // others beyond ASCII, the euro sign included, become decimal references. Text that is not valid
  // UTF-8 passes through byte for byte. The literals are split before "e" because a hex escape
  // would take that letter as one more digit.
  const struct {
    std::string text, written;
  } cases[] = {
      {"Gr\xC3\xBC\xC3\x9F"
       "e",
       "Gr\xFC\xDF"
       "e"},
      {"\xE2\x82\xAC 5 \xE6\x97\xA5", "&#8364; 5 &#26085;"},
      {"\xC2\xA0\xC3\xBF", "\xA0\xFF"},
      {"\xC2\x80", "&#128;"},
      {"\xF0\x9F\x8E\xAF", "&#127919;"},
      {"Gr\xFC\xDF"
       "e",
       "Gr\xFC\xDF"
       "e"},  // not UTF-8: a settings file in the code page
  };
  for (const auto& c : cases) {
    ReportFacts facts = kFacts;
    facts.comment = c.text;
    ReportSettings settings = kSettings;
    settings.CreditText = c.text;
    // The name is already in the page's charset: its lone F6 byte is not UTF-8 and must come
    // through unconverted.
    const std::string page = Html_Page(settings, facts, {Make_Record("J\xF6rg", 1, 0, 1, 0)});
    EXPECT_NE(page.find("Comments: <font color=\"00FF00\">" + c.written + "</small>"),
              std::string::npos)
        << c.text;
    EXPECT_NE(page.find("|  " + c.written + "&nbsp;"), std::string::npos) << c.text;
    EXPECT_NE(page.find("<font color=\"#C0C0C0\">J\xF6rg</td>"), std::string::npos) << c.text;
    EXPECT_EQ(Page_Charset_Text(c.text), c.written);
  }
  EXPECT_TRUE(
      Html_Page(kSettings, kFacts, {})
          .starts_with(
              R"(<style type="text/css"> A:link {color: lime;} A:visited {color: lime;} </style>)"
              R"(<meta charset="windows-1252">)"));
}

TEST(HtmlPageTest, RankNumbersRunWithoutGapsOverBlankRecords) {
  // Blank records stand first, last and between the two players. They get no rank cell and use up
  // no number, so the records in places 2 and 5 are ranked 1 and 2.
  PlayerRecord blank = Make_Record("x", 0, 0, 1, 0);
  Blank_Record(blank);
  const std::string page = Html_Page(
      kSettings, kFacts,
      {blank, Make_Record("a", 0, 0, 1, 0), blank, blank, Make_Record("b", 0, 0, 1, 0), blank});
  // A rank cell is recognised by the end of its style and its white font; the rank is the text
  // from there to the next tag. If that markup changes, the list stays empty and the test fails.
  const std::string rank_cell = "3px\" align=\"center\"><font color=\"#FFFFFF\">";
  std::vector<std::string> ranks;
  for (std::size_t at = page.find(rank_cell); at != std::string::npos;
       at = page.find(rank_cell, at + 1)) {
    const std::size_t start = at + rank_cell.size();
    ranks.push_back(page.substr(start, page.find('<', start) - start));
  }
  EXPECT_EQ(ranks, (std::vector<std::string>{"1", "2"}));
}

TEST(HtmlPageTest, CommentIsNoneOrItsFirst120Characters) {
  const std::string ascii_120(120, 'c');
  const std::string two_byte = "\xC3\xA9";  // one character in UTF-8
  // The limit counts characters, not bytes: 119 letters and a two-byte character take 121 bytes
  // and are kept whole, and only the "d" after them is cut. Empty text becomes "None", but a
  // single space is kept.
  const struct {
    std::string edit, comment;
  } cases[] = {
      {"", "None"},
      {"x", "x"},
      {" ", " "},
      {ascii_120, ascii_120},
      {ascii_120 + "d", ascii_120},
      {ascii_120 + std::string(80, 'd'), ascii_120},
      {std::string(119, 'c') + two_byte + "d", std::string(119, 'c') + two_byte},
      {std::string(120, 'c') + two_byte, ascii_120},
  };
  for (const auto& c : cases) EXPECT_EQ(Comment_Text(c.edit), c.comment) << c.edit.size();
}

}  // namespace
}  // namespace tallyhawk
