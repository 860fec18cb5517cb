/*
 * Runs Save_Html_Report in a working directory kept in memory and checks the outcome it returns,
 * the page, the stats file and the banner picture. Before each test the fixture stores an unranked
 * stats.log and remembers its bytes, so that a test can tell whether the save has touched it. A
 * successful save rewrites the stats file in ranked order as well as creating the page. A refused
 * request writes nothing, and a save that fails before the new page is in place leaves the earlier
 * one. Some refusals come back as a result with a message, others are thrown as an Error.
 */
#include "utilities/html_report.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/error.h"
#include "base/int32.h"  // DivisionByZero
#include "stats/stats_lock.h"
#include "tests/support/memory_env.h"
#include "tests/support/temp_dir.h"
#include "utilities/banner.h"
#include "utilities/html_page.h"

namespace tallyhawk {
namespace {

using testing::Make_Record;
using testing::MemoryEnv;
using testing::Parse_Records;
using testing::Records_Bytes;

// Passed as the time of each save, so the date and time on the page do not depend on when the
// tests run.
constexpr std::time_t kNow = 1797465907;  // 2026-12-16

class HtmlReportTest : public ::testing::Test {
 protected:
  // The body runs after all members are initialised, so it can use env_ and stored_ although they
  // are declared further down. Low is stored before High, the reverse of the ranked order, so a
  // stats.log that equals stats_before_ has not been ranked.
  HtmlReportTest() {
    env_.Write_File("stats.log", Records_Bytes(stored_));
    stats_before_ = env_.Read_File("stats.log");
  }

  SaveOutcome Save(const SaveRequest& request) { return Save_Html_Report(env_, request, {}, kNow); }

  // The stats file and the directory's files are as they were before the Save.
  void Expect_Nothing_Written(const std::string& context) {
    // Usable only while the test itself has made no Stats_adver.html. A request for a page of
    // another name needs its own check for that page.
    EXPECT_EQ(env_.Read_File("stats.log"), stats_before_) << context;
    EXPECT_FALSE(env_.Exists("Stats_adver.html")) << context;
    EXPECT_FALSE(env_.Exists("work.dat")) << context;
    EXPECT_FALSE(env_.Exists(std::string(kBannerFileName))) << context;
  }

  // The names in the working directory, sorted.
  std::vector<std::string> Files() {
    std::vector<std::string> names;
    for (const std::string& name : env_.Tree(".")) {
      // A name with a slash lies in a subdirectory and is left out. Nothing is sorted here: the
      // order is the one Tree gives.
      if (name.find('/') == std::string::npos && name != kLockFileName)  // the stats lock's file
        names.push_back(name);
    }
    return names;
  }

  MemoryEnv env_;
  const std::vector<PlayerRecord> stored_ = {Make_Record("Low", 1, 0, 1, 10),
                                             Make_Record("High", 9, 0, 1, 50)};
  std::string stats_before_;
  // Succeeds as it stands. Tests that need something else change one field of a copy, so the
  // result is due to that field alone.
  const SaveRequest request_{Find_Game_Type("Adversarial"), RankKey::kSkillPoints, "GG",
                             "Stats_adver.html"};
};

TEST_F(HtmlReportTest, CreatesThePageAndRanksTheStatsFile) {
  // If the new page were written over this one without cutting it short, some of the 20000
  // characters would remain at its end and the comparison of the whole page would fail.
  env_.Write_File("Stats_adver.html", std::string(20000, 'x'));  // an older, longer page
  // The new page has to take over the mode of the file it replaces, so 0604 is expected again
  // after the save.
  env_.Set_Mode("Stats_adver.html", 0604);
  const SaveOutcome outcome = Save(request_);
  EXPECT_EQ(outcome.result, SaveResult::kCreated);
  EXPECT_EQ(outcome.message, "Your HTML File was created successfully.");
  // The stats file is read back from the directory and must hold the same records in the same
  // order as the outcome, from which the page is built again below.
  const std::vector<PlayerRecord> ranked = Parse_Records(env_.Read_File("stats.log"));
  EXPECT_EQ(ranked, outcome.ranked);
  ASSERT_EQ(ranked.size(), 2u);
  EXPECT_EQ(ranked[0].name(), "High");
  const ReportFacts facts{env_.Short_Date_Text(kNow), env_.Long_Time_Text(kNow), "Adversarial",
                          "Skill Points", "GG"};
  // With no settings file the page differs from the defaults in one field: the logo is the
  // banner's bare file name, which a browser looks for beside the page.
  ReportSettings settings = Default_Report_Settings();
  settings.LogoImageUrl = kBannerFileName;
  EXPECT_EQ(env_.Read_File("Stats_adver.html"), Html_Page(settings, facts, ranked));
  EXPECT_EQ(env_.Read_File(std::string(kBannerFileName)), Banner_Jpeg());
  EXPECT_EQ(env_.Inspect("Stats_adver.html").mode, 0604u);
  // The full listing also shows that no work file stays behind.
  EXPECT_EQ(Files(), (std::vector<std::string>{"Stats_adver.html", "stats.log",
                                               std::string(kBannerFileName)}));
}

// Without settings the page links only pictures that are there: the banner, written beside
// the page, and no advert.
TEST_F(HtmlReportTest, DefaultSettingsLinkTheBannerBesideThePage) {
  env_.Make_Directories("site");
  SaveRequest request = request_;
  request.file_name = "site/stats.html";
  ASSERT_EQ(Save(request).result, SaveResult::kCreated);
  const std::string page = env_.Read_File("site/stats.html");
  // The link has no "site/" in it, because the banner lies in the same directory as the page.
  EXPECT_NE(page.find("<img src=\"tallyhawk-banner.jpg\" border=\"0\" width=\"468\""),
            std::string::npos);
  EXPECT_EQ(page.find("_blank"), std::string::npos) << "no advert";
  // The second search starts one character after the first picture and must find nothing, so the
  // banner is the page's only picture.
  EXPECT_EQ(page.find("<img src=\"", page.find("<img src=\"") + 1), std::string::npos);
  EXPECT_EQ(env_.Read_File("site/tallyhawk-banner.jpg"), Banner_Jpeg());
  EXPECT_FALSE(env_.Exists(std::string(kBannerFileName)));
}

TEST_F(HtmlReportTest, SettingsFileShapesThePage) {
  env_.Write_File("Tallyhawk.ini",
                  "[Tallyhawk]\n"
                  "HomePageUrl = https://clan.test/?a=1&b=2\n"
                  "MailAddress = admin@clan.test\n"
                  "LogoImageUrl = https://clan.test/logo.jpg\n"
                  "AdvertLinkUrl = https://ads.test/\n"
                  "AdvertImageUrl = https://ads.test/a.gif\n"
                  "CreditText = Kept by <b>Clan</b>\n");
  ASSERT_EQ(Save(request_).result, SaveResult::kCreated);
  const std::string page = env_.Read_File("Stats_adver.html");
  // The ampersand in the home page address is escaped inside the attribute, while the tags in
  // CreditText stay markup.
  for (
      const char* part : {
          R"(<p><a href="https://clan.test/?a=1&amp;b=2"><a href="https://clan.test/?a=1&amp;b=2">)",
          R"(<img src="https://clan.test/logo.jpg" border="0" width="468" height="134"></a>&nbsp;)",
          R"(<a target="_blank" href="https://ads.test/"><img src="https://ads.test/a.gif" border="0"></a><br>)",
          R"(Version 3.3  |  Kept by <b>Clan</b>&nbsp;)",
          R"(<a href="mailto:admin@clan.test">admin@clan.test</small>)",
      }) {
    EXPECT_NE(page.find(part), std::string::npos) << part;
  }
  EXPECT_FALSE(env_.Exists(std::string(kBannerFileName))) << "the page has a logo of its own";
}

TEST_F(HtmlReportTest, MalformedSettingsFileWritesNothing) {
  // The second line has no equals sign, so it cannot be read as a setting.
  env_.Write_File("Tallyhawk.ini", "[Tallyhawk]\nMailAddress admin@clan.test\n");
  env_.Write_File("Stats_adver.html", "earlier page");
  try {
    Save(request_);
    ADD_FAILURE() << "the malformed file was accepted";
  } catch (const Error& error) {
    EXPECT_EQ(std::string(error.what()),
              "Tallyhawk.ini, line 2: \"MailAddress admin@clan.test\" is not a setting "
              "(Key = value), a [section] line or a comment.");
  }
  // The settings must be read before anything is written: the page is the earlier one, stats.log
  // is still unranked and there is no banner.
  EXPECT_EQ(env_.Read_File("Stats_adver.html"), "earlier page");
  EXPECT_EQ(env_.Read_File("stats.log"), stats_before_);
  EXPECT_FALSE(env_.Exists(std::string(kBannerFileName)));
}

TEST_F(HtmlReportTest, CooperativeReadsItsOwnFileAndNamesItsType) {
  // Both types now have a stats file, so finding Coop on the page and not High shows which one was
  // read.
  env_.Write_File("coop_stats.log", Records_Bytes({Make_Record("Coop", 2, 0, 1, 0)}));
  const SaveOutcome outcome =
      Save({Find_Game_Type("Cooperative"), RankKey::kKills, "", "Stats_coop.html"});
  ASSERT_EQ(outcome.result, SaveResult::kCreated);
  const std::string page = env_.Read_File("Stats_coop.html");
  EXPECT_NE(page.find(">Cooperative <font"), std::string::npos);
  EXPECT_NE(page.find(">Coop</td>"), std::string::npos);
  EXPECT_EQ(page.find(">High</td>"), std::string::npos);
  EXPECT_NE(page.find("Comments: <font color=\"00FF00\">None<"), std::string::npos);
  EXPECT_EQ(env_.Read_File("stats.log"), stats_before_) << "the other type's file is not touched";
}

TEST_F(HtmlReportTest, MessagesWithoutGameTypeOrStatsFile) {
  {
    // A null game type is reported through the outcome and not thrown. This part comes first,
    // while the directory still holds nothing but the fixture's stats.log.
    SaveRequest request = request_;
    request.game_type = nullptr;
    const SaveOutcome outcome = Save(request);
    EXPECT_EQ(outcome.result, SaveResult::kNoGameType);
    EXPECT_EQ(outcome.message, " You must select a game type. ");
    Expect_Nothing_Written("no game type");
  }
  // The fixture writes no coop_stats.log, so this type has no stats file. The earlier page must
  // survive, and looking for the missing file must not create it.
  env_.Write_File("Stats_coop.html", "earlier page");
  const SaveOutcome outcome =
      Save({Find_Game_Type("Cooperative"), RankKey::kSkillPoints, "", "Stats_coop.html"});
  EXPECT_EQ(outcome.result, SaveResult::kStatsFileMissing);
  EXPECT_EQ(outcome.message, " .log file not found.  HTML file was NOT created.");
  EXPECT_EQ(env_.Read_File("Stats_coop.html"), "earlier page");
  EXPECT_FALSE(env_.Exists("coop_stats.log"));
}

TEST_F(HtmlReportTest, RefusedRequestsWriteNothing) {
  env_.Write_File("Tallyhawk.inf", "C:\\Games\\RogueSpear");
  env_.Make_Directories("folder.html");
  // The link's target does not exist. The link itself is refused, and the listing below would show
  // an elsewhere.html created through it.
  env_.Make_Symlink("elsewhere.html", "link.html");
  // Names are compared by the file they lead to, so "./coop_stats.log" and a path that goes
  // through "folder.html/.." are recognised, but the message quotes the name as it was given. A
  // reserved name is refused even if no such file exists yet. Each error text is only the start of
  // the expected message.
  const struct {
    std::string file_name, error;
  } cases[] = {
      {"", "The HTML file needs a name; nothing was written."},
      {"stats.log", "\"stats.log\" holds Tallyhawk's own data"},
      {"./coop_stats.log", "\"./coop_stats.log\" holds Tallyhawk's own data"},
      {"work.dat", "\"work.dat\" holds Tallyhawk's own data"},
      {"tallyhawk-banner.jpg", "\"tallyhawk-banner.jpg\" is the name of the page's banner picture"},
      {"Tallyhawk.inf", "\"Tallyhawk.inf\" holds Tallyhawk's own data"},
      {"Tallyhawk.ini", "\"Tallyhawk.ini\" holds Tallyhawk's own data"},
      {"Tallyhawk.journal", "\"Tallyhawk.journal\" holds Tallyhawk's own data"},
      {"folder.html/../Tallyhawk.journal.new",
       "\"folder.html/../Tallyhawk.journal.new\" holds Tallyhawk's own data"},
      {"folder.html", "\"folder.html\" is not a regular file"},
      {"link.html", "\"link.html\" is not a regular file"},
  };
  for (const auto& c : cases) {
    SaveRequest request = request_;
    request.file_name = c.file_name;
    try {
      Save(request);
      ADD_FAILURE() << c.file_name << " was accepted";
    } catch (const Error& error) {
      EXPECT_TRUE(std::string(error.what()).starts_with(c.error)) << error.what();
    }
    Expect_Nothing_Written(c.file_name);
    EXPECT_EQ(env_.Read_File("Tallyhawk.inf"), "C:\\Games\\RogueSpear");
    EXPECT_EQ(Files(),
              (std::vector<std::string>{"Tallyhawk.inf", "folder.html", "link.html", "stats.log"}));
  }
}

TEST_F(HtmlReportTest, PageThatCannotBeCreatedStopsBeforeTheRanking) {
  SaveRequest request = request_;
  request.file_name = "no-such-directory/page.html";
  // The unchanged stats.log shows that the page's location is tried before the ranked records are
  // written back.
  EXPECT_THROW(Save(request), IoError);
  Expect_Nothing_Written(request.file_name);
}

// A Save that fails leaves the earlier page as it was, and no file of its own behind; its message
// names no file the user does not know.
TEST_F(HtmlReportTest, AFailedSaveLeavesTheEarlierPage) {
  PlayerRecord damaged = Make_Record("damaged", 1, 0, 1, 0);
  damaged.set_deaths(-1);
  // The first file has the right length but holds a record with negative deaths; the second has
  // sound records followed by four stray bytes. In both cases the stats file must keep its bytes,
  // damage included, and no banner may appear.
  const struct {
    const char* what;
    std::string stats;
  } cases[] = {
      {"deaths -1", Records_Bytes({damaged})},
      {"length not a whole number of records", Records_Bytes(stored_) + "tail"},
  };
  for (const auto& c : cases) {
    env_.Write_File("stats.log", c.stats);
    env_.Write_File("Stats_adver.html", "the earlier page");
    EXPECT_THROW(Save(request_), Error) << c.what;
    EXPECT_EQ(env_.Read_File("stats.log"), c.stats) << c.what;
    EXPECT_EQ(env_.Read_File("Stats_adver.html"), "the earlier page") << c.what;
    EXPECT_EQ(Files(), (std::vector<std::string>{"Stats_adver.html", "stats.log"})) << c.what;
  }
}

TEST_F(HtmlReportTest, AFailureAtAnyStepLeavesTheEarlierPage) {
  env_.Write_File("Stats_adver.html", "the earlier page");
  // With 0 no step fails, so the save runs to its end and steps() then tells how many steps there
  // are to fail one by one.
  env_.Fail_At(0);
  Save_Html_Report(env_, request_, {}, kNow);
  const int steps = env_.steps();
  for (int step = 1; step <= steps; ++step) {
    // Each round starts as the counted run did, with unranked stats, an earlier page and no
    // banner; otherwise step numbers would not mean the same steps. This is done before Fail_At,
    // so the failure hits the save and not the preparation.
    env_.Write_File("stats.log", stats_before_);
    env_.Write_File("Stats_adver.html", "the earlier page");
    env_.Remove_All(std::string(kBannerFileName));  // so that its writing is one of the steps
    env_.Fail_At(step, MemoryEnv::Fault::kIoError);
    try {
      Save_Html_Report(env_, request_, {}, kNow);
      // Reached only if the save swallowed the failure of this step, since every step must report
      // it as an IoError.
      ADD_FAILURE() << "step " << step << " did not fail";
    } catch (const IoError& error) {
      const std::string text = error.what();
      EXPECT_EQ(text.find("work.dat"), std::string::npos) << text;
      EXPECT_EQ(text.find(".new"), std::string::npos) << text;
    }
    // At the last step the save still throws although the new page is already in place, so the
    // checks for the earlier page do not apply.
    if (step == steps) {  // the directory's sync after the page took its place
      EXPECT_NE(env_.Read_File("Stats_adver.html"), "the earlier page");
      continue;
    }
    // A failure at an earlier step must also remove whatever the save had made by then, the banner
    // included. The listing compares names only and does not tell whether stats.log was already
    // ranked.
    EXPECT_EQ(env_.Read_File("Stats_adver.html"), "the earlier page") << "step " << step;
    EXPECT_EQ(Files(), (std::vector<std::string>{"Stats_adver.html", "stats.log"}))
        << "step " << step;
  }
}

}  // namespace
}  // namespace tallyhawk
