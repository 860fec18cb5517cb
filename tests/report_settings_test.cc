/*
 * Feeds ini text to Read_Report_Settings through an Env in memory and checks the settings that
 * come back or the message of the Error thrown. The earlier tests cover a missing file, defaults,
 * trimming, line ends and symbolic links, the last one malformed files. Where a test runs a table,
 * it makes a new Env per case, so a file written for one case cannot reach the next.
 */
#include "utilities/report_settings.h"

#include <gtest/gtest.h>

#include "base/error.h"
#include "tests/support/memory_env.h"

namespace tallyhawk {
namespace {

ReportSettings Read_Settings(Env& env) { return Read_Report_Settings(env); }

TEST(ReportSettingsTest, NoFileGivesTheDefaults) {
  testing::MemoryEnv env;
  const ReportSettings settings = Read_Settings(env);
  EXPECT_EQ(settings.HomePageUrl, Default_Report_Settings().HomePageUrl);
  EXPECT_EQ(settings.LogoImageUrl, "");    // the program's own banner
  EXPECT_EQ(settings.AdvertImageUrl, "");  // no advert
}

TEST(ReportSettingsTest, EverySettingIsRead) {
  testing::MemoryEnv env;
  env.Write_File("Tallyhawk.ini",
                 "; the clan's own page\n"
                 "[Tallyhawk]\n"
                 "HomePageUrl = https://clan.test/?a=1&b=2\n"
                 "MailAddress=admin@clan.test\n"
                 "SupportForumUrl =  https://clan.test/forum  ; inline comment\n"
                 "\n"
                 "# the banner\n"
                 "LogoImageUrl = logo.jpg\n"
                 "AdvertLinkUrl = https://ads.test/\n"
                 "AdvertImageUrl = https://ads.test/a.gif\n"
                 "CreditText = Kept by <b>Clan</b> = best\n");
  const ReportSettings s = Read_Settings(env);
  // The first = splits the key from the value, so those in the query string stay in the address.
  EXPECT_EQ(s.HomePageUrl, "https://clan.test/?a=1&b=2");
  EXPECT_EQ(s.MailAddress, "admin@clan.test");
  // The blanks on both sides of the value go, and so does the comment from the ; on.
  EXPECT_EQ(s.SupportForumUrl, "https://clan.test/forum");
  EXPECT_EQ(s.LogoImageUrl, "logo.jpg");
  EXPECT_EQ(s.AdvertLinkUrl, "https://ads.test/");
  EXPECT_EQ(s.AdvertImageUrl, "https://ads.test/a.gif");
  EXPECT_EQ(s.CreditText, "Kept by <b>Clan</b> = best");
}

TEST(ReportSettingsTest, UnsetKeysKeepTheirDefaults) {
  // An empty file leaves both defaults in place. In the second case the CR must not end up in the
  // value, and in the third a UTF-8 byte order mark must not hide the section line. In the last a
  // key with nothing after the = counts as set, so the empty text replaces the default.
  const struct {
    std::string file;
    std::string home, credit;
  } cases[] = {
      {"", "https://tallyhawk.example/", "Tallyhawk player statistics"},
      {"[Tallyhawk]\r\nCreditText = Ours\r\n", "https://tallyhawk.example/", "Ours"},
      {"\xEF\xBB\xBF[Tallyhawk]\nHomePageUrl = h\n", "h", "Tallyhawk player statistics"},
      {"[Tallyhawk]\nCreditText =\n", "https://tallyhawk.example/", ""},
  };
  for (const auto& c : cases) {
    testing::MemoryEnv env;
    env.Write_File("Tallyhawk.ini", c.file);
    const ReportSettings s = Read_Settings(env);
    EXPECT_EQ(s.HomePageUrl, c.home) << c.file;
    EXPECT_EQ(s.CreditText, c.credit) << c.file;
  }
}

// Lines end in LF, CR LF or a CR alone, mixed too; a line of 199 characters, without its end,
// is taken whole.
TEST(ReportSettingsTest, EveryLineEndAndTheLongestLine) {
  // "CreditText = " has 13 characters, and 13 + 186 = 199. The test of the faults puts the same
  // 186 after the 14 of "HomePageUrl = ", which makes 200 and is refused.
  const std::string longest = "CreditText = " + std::string(186, 'c');  // 199 characters
  const struct {
    std::string name, file;
  } cases[] = {
      {"LF", "[Tallyhawk]\nHomePageUrl = h\n" + longest + "\n"},
      {"CR LF", "[Tallyhawk]\r\nHomePageUrl = h\r\n" + longest + "\r\n"},
      {"CR", "[Tallyhawk]\rHomePageUrl = h\r" + longest + "\r"},
      {"mixed, no end at the end", "[Tallyhawk]\rHomePageUrl = h\r\n\n; note\r" + longest},
  };
  for (const auto& c : cases) {
    testing::MemoryEnv env;
    env.Write_File("Tallyhawk.ini", c.file);
    const ReportSettings s = Read_Settings(env);
    // If a lone CR did not end a line, the CR case would be one long line and this value could not
    // be just h.
    EXPECT_EQ(s.HomePageUrl, "h") << c.name;
    EXPECT_EQ(s.CreditText, std::string(186, 'c')) << c.name;
  }
}

// The settings file is only read, so a symbolic link to it is followed, wherever it points;
// a link to nothing is no settings file.
TEST(ReportSettingsTest, SymbolicLinkIsFollowed) {
  // file_at is where the real file is written, empty for none. In the third case Tallyhawk.ini
  // leads to conf/link.ini, whose target real.ini counts from the link's own folder, so the file
  // read is conf/real.ini.
  const struct {
    std::string target, file_at;
    std::string home;
  } cases[] = {
      {"real.ini", "real.ini", "h"},
      {"/etc/tallyhawk/Tallyhawk.ini", "/etc/tallyhawk/Tallyhawk.ini", "h"},
      {"conf/link.ini", "conf/real.ini", "h"},  // a link to a link
      {"gone.ini", "", Default_Report_Settings().HomePageUrl},
  };
  for (const auto& c : cases) {
    testing::MemoryEnv env;
    if (!c.file_at.empty()) env.Write_File(c.file_at, "[Tallyhawk]\nHomePageUrl = h\n");
    if (c.target == "conf/link.ini") env.Make_Symlink("real.ini", "conf/link.ini");
    env.Make_Symlink(c.target, "Tallyhawk.ini");
    EXPECT_EQ(Read_Settings(env).HomePageUrl, c.home) << c.target;
  }
}

// A malformed file is an error that names the file and the line, whatever the fault.
TEST(ReportSettingsTest, FaultsNameTheFileAndTheLine) {
  const struct {
    std::string file, message;
  } cases[] = {
      {"[Tallyhawk]\nHomePageUrl\n",
       "Tallyhawk.ini, line 2: \"HomePageUrl\" is not a setting (Key = value), a [section] line "
       "or a comment."},
      {"; ok\n[Tallyhawk\nHomePageUrl = x\n",
       "Tallyhawk.ini, line 2: \"[Tallyhawk\" is not a setting (Key = value), a [section] line "
       "or a comment."},
      {"[Tallyhawk]\n\nHomePage = x\n",
       "Tallyhawk.ini, line 3: \"HomePage\" is not a setting; the settings are HomePageUrl, "
       "MailAddress, SupportForumUrl, LogoImageUrl, AdvertLinkUrl, AdvertImageUrl, CreditText, "
       "SiteDirectory."},
      {"HomePageUrl = x\n", "Tallyhawk.ini, line 1: HomePageUrl belongs under [Tallyhawk]."},
      {"[Tallyhawk]\n[Links]\nMailAddress = x\n",
       "Tallyhawk.ini, line 3: MailAddress belongs under [Tallyhawk]."},
      {"[Tallyhawk]\nCreditText = a\nCreditText = b\n",
       "Tallyhawk.ini, line 3: CreditText is set again (first on line 2; an indented line "
       "continues the one above)."},
      {"[Tallyhawk]\nCreditText = a\n  b\n",
       "Tallyhawk.ini, line 3: CreditText is set again (first on line 2; an indented line "
       "continues the one above)."},
      {"[Tallyhawk]\nHomePageUrl = " + std::string(300, 'x') + "\nbroken\n",
       "Tallyhawk.ini, line 2: the line is longer than 199 characters."},
      {"[Tallyhawk]\r\nHomePageUrl = " + std::string(186, 'x') + "\r\n",
       "Tallyhawk.ini, line 2: the line is longer than 199 characters."},
      {"[Tallyhawk]\rbroken\rHomePageUrl = x\r",
       "Tallyhawk.ini, line 2: \"broken\" is not a setting (Key = value), a [section] line or a "
       "comment."},
      {"[Tallyhawk]\nCreditText = Ours" + std::string(1, '\0') + "Theirs\n",
       "Tallyhawk.ini, line 2: the line holds a NUL character, which no setting can hold."},
      {"[Tallyhawk]\r\n; a note " + std::string(1, '\0') + "\r\nbroken\r\n",
       "Tallyhawk.ini, line 2: the line holds a NUL character, which no setting can hold."},
      {"[Tallyhawk]\r\nbroken\r\nHomePageUrl = " + std::string(300, 'x') + "\n",
       "Tallyhawk.ini, line 2: \"broken\" is not a setting (Key = value), a [section] line or a "
       "comment."},
  };
  for (const auto& c : cases) {
    testing::MemoryEnv env;
    env.Write_File("Tallyhawk.ini", c.file);
    try {
      Read_Settings(env);
      // Reached when nothing was thrown, which would otherwise let the case pass unnoticed.
      ADD_FAILURE() << c.file << " was accepted";
    } catch (const Error& error) {
      EXPECT_EQ(error.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace tallyhawk
