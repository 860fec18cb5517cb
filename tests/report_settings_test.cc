#include "utilities/report_settings.h"

#include <gtest/gtest.h>

#include "stats/error.h"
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
  EXPECT_EQ(s.HomePageUrl, "https://clan.test/?a=1&b=2");
  EXPECT_EQ(s.MailAddress, "admin@clan.test");
  EXPECT_EQ(s.SupportForumUrl, "https://clan.test/forum");
  EXPECT_EQ(s.LogoImageUrl, "logo.jpg");
  EXPECT_EQ(s.AdvertLinkUrl, "https://ads.test/");
  EXPECT_EQ(s.AdvertImageUrl, "https://ads.test/a.gif");
  EXPECT_EQ(s.CreditText, "Kept by <b>Clan</b> = best");
}

TEST(ReportSettingsTest, UnsetKeysKeepTheirDefaults) {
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
       "MailAddress, SupportForumUrl, LogoImageUrl, AdvertLinkUrl, AdvertImageUrl, CreditText."},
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
      {"[Tallyhawk]\r\nbroken\r\nHomePageUrl = " + std::string(300, 'x') + "\n",
       "Tallyhawk.ini, line 2: \"broken\" is not a setting (Key = value), a [section] line or a "
       "comment."},
  };
  for (const auto& c : cases) {
    testing::MemoryEnv env;
    env.Write_File("Tallyhawk.ini", c.file);
    try {
      Read_Settings(env);
      ADD_FAILURE() << c.file << " was accepted";
    } catch (const Error& error) {
      EXPECT_EQ(error.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace tallyhawk
