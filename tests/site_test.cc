// The league site built from games that real recorder passes recorded, on the Env in memory:
// names that could break a page show as escaped text, a player's page has a stable name that
// never comes from the name, and a second build writes only what changed and removes the pages
// of players and games that are gone.
#include "site/site.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <set>

#include "base/error.h"
#include "recorder/read_results.h"
#include "site/site_model.h"
#include "site/site_state.h"
#include "site/site_text.h"
#include "site/site_updates.h"
#include "stats/history.h"
#include "stats/history_entries.h"
#include "tests/support/memory_env.h"
#include "tests/support/result_log.h"
#include "tests/support/run_command.h"
#include "utilities/maintenance.h"
#include "utilities/name_aliases.h"

namespace tallyhawk {
namespace {

using testing::LogBlock;
using testing::Result_Log;

const std::string kScript = "</script><b>";
const std::string kQuotes = "\"Q\" 'q' & <x>";
const std::string kControl = "Bell\x07tab\t";
// Latin-1 bytes: E9 and FF are letters and become two bytes each in UTF-8, while 80 is a control
// character and is shown as the text \x80.
const std::string kLatin1 = "Ren\xe9\xff\x80";
// 50 bytes, the longest name the log parser keeps. As page text it grows to 25 * 2 + 25 * 5 = 175
// bytes, since E9 takes two in UTF-8 and an escaped & takes five.
const std::string kLong = std::string(25, '\xe9') + std::string(25, '&');

// Holds one Env in memory per test, with the recorder's files at its root and the site in a folder
// beside them. A test records games with Record, renders them with Build and looks at the pages
// through Files or the Env. Games are numbered from 1 in the order of recording, and the pages
// under game/ carry the same numbers.
class SiteTest : public ::testing::Test {
 protected:
  SiteTest() { env_.Make_Directories("game"); }

  // Puts one log through a real recorder pass, so the site is built from files the recorder wrote
  // itself. A failed ASSERT here leaves this method but not the test that called it.
  void Record(const std::string& type, const std::vector<LogBlock>& blocks) {
    env_.Write_File("game/RSResults0.log", Result_Log(type, blocks));
    const PassOutcome outcome = Read_Results(env_, "game", {.date_text = "12/16/2026"});
    ASSERT_EQ(outcome.recorded.size(), 1u);
    // Moves the clock so that the games differ in time. A game at 20:00 is followed by one at
    // 16:00 the next day, which the test of the monthly standings uses to cross into December.
    env_.Advance(std::chrono::hours(20));
  }

  // Gives games 1 to 4. Hawk plays in 1, 2 and 4, with 2 the Cooperative one; kScript is in 1 and
  // 4; kControl, kLatin1 and kLong are in 3 alone. The page names and counts in the tests rest on
  // this order.
  void Record_Games() {
    Record("Adversarial", {{"2", kScript, "3", "40", "100", "9"},
                           {"1", kQuotes, "1", "10", "5", "1"},
                           {"1", "Hawk", "4", "55", "70", "2"}});
    Record("Cooperative", {{"1", "Hawk", "7", "70", "50", "2"}});
    Record("Adversarial", {{"1", kControl, "5", "60", "80", "7"},
                           {"3", kLatin1, "0", "0", "1", "1"},
                           {"1", kLong, "2", "20", "30", "3"}});
    Record("Adversarial", {{"1", "Hawk", "2", "20", "3", "3"}, {"1", kScript, "1", "5", "9", "1"}});
  }

  // Builds both game types and hands back the counts. The unreadable entries go to unreadable_,
  // which keeps its former content when Build_Site throws.
  site::SiteCounts Build(const std::string& directory = "site") {
    site::SiteBuilt built = site::Build_Site(env_, directory, {&kGameTypes[0], &kGameTypes[1]});
    unreadable_ = std::move(built.unreadable);
    return built.counts;
  }

  // Every file of the site and its bytes, but the state it was built from.
  std::map<std::string, std::string> Files(const std::string& directory = "site") {
    std::map<std::string, std::string> files;
    for (const std::string& name : env_.Tree(directory)) {
      if (name == site::kStateName) continue;
      const std::string path = directory + "/" + name;
      if (env_.Inspect(path).kind == EntryKind::kRegular) files[name] = env_.Read_File(path);
    }
    return files;
  }

  static std::string Player_Page(const std::string& type, const std::string& name) {
    return "player/" + site::Player_Hash_Name(type, name) + ".html";
  }

  testing::MemoryEnv env_;
  std::vector<UnreadableEntry> unreadable_;  // of the last Build()
};

TEST(SiteTextTest, NamesAreShownAndEscapedForTheirPlace) {
  const struct {
    std::string latin1;
    std::string html;
    std::string json;
  } cases[] = {
      {"Hawk", "Hawk", "\"Hawk\""},
      {kScript, "&lt;/script&gt;&lt;b&gt;", "\"\\u003c/script\\u003e\\u003cb\\u003e\""},
      {kQuotes, "&quot;Q&quot; 'q' &amp; &lt;x&gt;", "\"\\\"Q\\\" 'q' \\u0026 \\u003cx\\u003e\""},
      {kControl, "Bell\\x07tab\\x09", "\"Bell\\\\x07tab\\\\x09\""},
      {"a\r\nb\\", "a\\x0d\\x0ab\\", "\"a\\\\x0d\\\\x0ab\\\\\""},
      {kLatin1, "Ren\xc3\xa9\xc3\xbf\\x80", "\"Ren\xc3\xa9\xc3\xbf\\\\x80\""},
      {std::string("nul\0", 4), "nul\\x00", "\"nul\\\\x00\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.latin1);
    EXPECT_EQ(site::Html_Text(c.latin1), c.html);
    EXPECT_EQ(site::Json_String(site::Display_Text(c.latin1)), c.json);
  }
}

TEST_F(SiteTest, PagesShowEveryNameAsTextUnderAPageNameOfItsOwn) {
  Record_Games();
  const site::SiteCounts counts = Build();
  const auto files = Files();
  EXPECT_EQ(counts.written, files.size());
  EXPECT_EQ(counts.kept, 0u);
  EXPECT_EQ(counts.removed, 0u);

  for (const std::string& name :
       {kScript, kQuotes, kControl, kLatin1, kLong, std::string("Hawk")}) {
    SCOPED_TRACE(name);
    const std::string page = Player_Page("Adversarial", name);
    ASSERT_TRUE(files.contains(page));
    // The file name has 16 characters before its ending whatever the player is called, so the 50
    // bytes of kLong do not lengthen the path.
    EXPECT_EQ(page.size(), std::string("player/0123456789abcdef.html").size());
    EXPECT_NE(files.at(page).find("<h1>" + site::Html_Text(name) + "</h1>"), std::string::npos);
    EXPECT_NE(files.at("index.html").find(site::Html_Text(name)), std::string::npos);
    EXPECT_NE(files.at("players.js").find(site::Json_String(site::Display_Text(name))),
              std::string::npos);
  }
  // Hawk plays both types: two pages.
  EXPECT_NE(Player_Page("Adversarial", "Hawk"), Player_Page("Cooperative", "Hawk"));
  EXPECT_TRUE(files.contains(Player_Page("Cooperative", "Hawk")));
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    if (!name.ends_with(".html")) continue;
    EXPECT_EQ(bytes.find("</script><b>"), std::string::npos);
    EXPECT_EQ(bytes.find('\x07'), std::string::npos);
    EXPECT_EQ(bytes.find("<x>"), std::string::npos);
    EXPECT_NE(bytes.find("<meta charset=\"utf-8\">"), std::string::npos);
  }
  for (const std::string game : {"1", "2", "3", "4"})
    EXPECT_TRUE(files.contains("game/" + game + ".html")) << game;
  // The player's games, newest first, each linked.
  const std::string& hawk = files.at(Player_Page("Adversarial", "Hawk"));
  const std::size_t newest = hawk.find("href=\"../game/4.html\"");
  // Starts at the newer link, so finding game 1 also proves that it comes later. With game 4
  // absent newest is npos and this search fails too.
  const std::size_t oldest = hawk.find("href=\"../game/1.html\"", newest);
  EXPECT_NE(newest, std::string::npos);
  EXPECT_NE(oldest, std::string::npos);
  EXPECT_EQ(hawk.find("href=\"../game/2.html\""), std::string::npos);  // Cooperative
  EXPECT_NE(hawk.find("<svg"), std::string::npos);
}

TEST_F(SiteTest, ASecondBuildWritesOnlyWhatChanged) {
  Record_Games();
  Build();
  const auto before = Files();
  const site::SiteCounts again = Build();
  // With no new game the pages of players and games are neither written nor counted as kept; they
  // are passed over without being rendered.
  EXPECT_EQ(again.written, 0u);
  EXPECT_EQ(again.kept, 5u) << "the pages every build renders: the front page, activity, the "
                               "stylesheet, the search index and its script";
  EXPECT_EQ(Files(), before);

  Record("Adversarial",
         {{"1", "Hawk", "1", "10", "10", "1"}, {"1", "Newcomer", "0", "0", "5", "0"}});
  const site::SiteCounts counts = Build();
  const auto after = Files();
  // Worked out from the bytes and not from the counts, so a page rewritten with the same content
  // would make counts.written larger than this set.
  std::set<std::string> changed;
  for (const auto& [name, bytes] : after) {
    if (!before.contains(name) || before.at(name) != bytes) changed.insert(name);
  }
  EXPECT_EQ(counts.written, changed.size());
  EXPECT_EQ(counts.removed, 0u);
  for (const std::string& name : {std::string("game/5.html"), Player_Page("Adversarial", "Hawk"),
                                  Player_Page("Adversarial", "Newcomer"), std::string("index.html"),
                                  std::string("players.js"), std::string("activity.html")}) {
    EXPECT_TRUE(changed.contains(name)) << name;
  }
  // Nobody else's page and no other game's page changes.
  for (const std::string& name : changed) {
    if (name.starts_with("game/")) {
      EXPECT_EQ(name, "game/5.html");
    }
  }
  for (const std::string& name : {kScript, kQuotes, kControl, kLatin1, kLong})
    EXPECT_FALSE(changed.contains(Player_Page("Adversarial", name))) << name;
  EXPECT_FALSE(changed.contains(Player_Page("Cooperative", "Hawk")));
}

TEST_F(SiteTest, PagesOfDeletedPlayersAndGamesAreRemovedAndNoLongerLinked) {
  Record_Games();
  Build();
  const std::string page = Player_Page("Adversarial", kScript);
  ASSERT_TRUE(env_.Exists("site/" + page));
  // Left behind by a crash in the middle of a build: a temporary file and a page cut short.
  env_.Write_File("site/player/0000000000000000.html.tmp", "<!DOCTYPE");
  const std::string hawk = "site/" + Player_Page("Adversarial", "Hawk");
  env_.Write_File(hawk, env_.Read_File(hawk).substr(0, 100));
  env_.Write_File("site/notes.txt", "the site's owner's own file");

  // Takes the player out of the statistics; the history entries still hold the name, which is why
  // game 4 shows it below.
  ASSERT_EQ(Delete_Player(env_, "stats.log", kScript), 1u);
  ASSERT_TRUE(env_.Remove(History_Path(env_, 1)));  // the oldest game let go
  const site::SiteCounts counts = Build();
  // Counts the player's page and game/1.html. The temporary file is removed as well but is not in
  // the count.
  EXPECT_EQ(counts.removed, 2u);
  EXPECT_FALSE(env_.Exists("site/" + page));
  EXPECT_FALSE(env_.Exists("site/game/1.html"));
  EXPECT_FALSE(env_.Exists("site/player/0000000000000000.html.tmp"));
  EXPECT_TRUE(env_.Exists("site/notes.txt"));
  for (const auto& [name, bytes] : Files()) {
    EXPECT_EQ(bytes.find(site::Player_Hash_Name("Adversarial", kScript)), std::string::npos)
        << name;
  }
  // The games still show the name, as text.
  EXPECT_NE(env_.Read_File("site/game/4.html").find(site::Html_Text(kScript)), std::string::npos);
  // The closing tag and its newline are 8 characters, so this holds when the page ends right there
  // and is whole again.
  EXPECT_EQ(Files().at(Player_Page("Adversarial", "Hawk")).size(),
            Files().at(Player_Page("Adversarial", "Hawk")).rfind("</html>\n") + 8);
}

TEST_F(SiteTest, APlayersPageShowsTheirOtherNamesAndTheGamesPlayedByThem) {
  Record_Games();
  // Joined after the games were recorded. Game 3 has kControl but not Hawk, so its link on Hawk's
  // page can come from the alias alone.
  Add_Alias(env_, "Adversarial", kControl, "Hawk");
  Build();
  const std::map<std::string, std::string> files = Files();
  const std::string& hawk = files.at(Player_Page("Adversarial", "Hawk"));
  EXPECT_NE(hawk.find("Also played as <b>" + site::Html_Text(kControl) + "</b>."),
            std::string::npos);
  EXPECT_NE(hawk.find("game/3.html"), std::string::npos) << "the game of the other name";
  EXPECT_FALSE(files.contains(Player_Page("Adversarial", kControl)));
  EXPECT_NE(files.at("game/3.html").find(Player_Page("Adversarial", "Hawk")), std::string::npos)
      << "the other name links to the player";
}

// Breaks the build at step 1, 2, 3 and so on, first with a crash and then with an I/O error, and
// requires that one more build gives the same pages as an undisturbed build into an empty folder.
TEST_F(SiteTest, ABuildCutShortAtAnyStepIsMendedByTheNext) {
  Record("Adversarial", {{"1", "Hawk", "3", "40", "100", "9"}, {"2", kScript, "1", "5", "9", "1"}});
  Record("Cooperative", {{"1", "Hawk", "7", "70", "50", "2"}});
  Build();
  const auto before = Files();
  Record("Adversarial",
         {{"1", "Hawk", "1", "10", "10", "1"}, {"1", "Newcomer", "0", "0", "5", "0"}});
  ASSERT_EQ(Delete_Player(env_, "stats.log", kScript), 1u);
  Build("expected");
  const auto expected = Files("expected");

  // Puts back the pages from before the change. Files leaves out the state file, so the build
  // starts with old pages and no record of them.
  const auto restore = [&] {
    env_.Remove_All("site");
    for (const auto& [name, bytes] : before) env_.Write_File("site/" + name, bytes);
  };
  restore();
  // Steps count from 1, so 0 sets no fault, and steps() afterwards gives the length of a full run.
  env_.Fail_At(0);
  Build();
  const int steps = env_.steps();
  for (const auto fault :
       {testing::MemoryEnv::Fault::kCrash, testing::MemoryEnv::Fault::kIoError}) {
    for (int fail_at = 1; fail_at <= steps; ++fail_at) {
      SCOPED_TRACE("fault at step " + std::to_string(fail_at));
      restore();
      env_.Fail_At(fail_at, fault);
      try {
        Build();
        // A history entry that could not be read is left out and named, a fault in the
        // history's index is mended from the entries; any other fault stops the build.
        const std::vector<std::string>& steps_done = env_.step_log();
        std::size_t opened = fail_at - 1;  // the step that opened the file of a read or write
        // Entries for a read or write name no file, so this goes back to the step before them that
        // does. With fail_at 7 and reads at indexes 5 and 6, opened goes 6, 5, 4 and stops there.
        // The check for 0 keeps the unsigned index from wrapping.
        while (opened > 0 && (steps_done[opened] == "read" || steps_done[opened] == "write"))
          --opened;
        // A state of the site that cannot be read makes the build render every page.
        const bool derived = steps_done[opened].starts_with("open Tallyhawk.history/index") ||
                             steps_done[opened].starts_with("rename Tallyhawk.history/index") ||
                             steps_done[opened].starts_with("open site/.site-state");
        // Coming here means that Build returned. That is right when an unreadable entry was named
        // or when the fault hit a file that can be derived again; otherwise the fault was
        // swallowed.
        if (unreadable_.empty() && !derived) ADD_FAILURE() << "the fault did not stop the build";
      } catch (const testing::SimulatedCrash&) {
      } catch (const IoError&) {
      }
      env_.Restart();
      Build();
      // Files lists whatever regular files are in the folder, so a leftover temporary file fails
      // this as surely as a wrong page.
      ASSERT_EQ(Files(), expected);
    }
  }
}

TEST_F(SiteTest, TheCommandBuildsOneTypeOrBothAndSaysWhatItDid) {
  Record_Games();
  const auto both = testing::Run_Command(env_, {"site", "--out", "site"});
  ASSERT_EQ(both.status, 0) << both.err;
  const std::size_t files = Files().size();
  EXPECT_EQ(both.out, std::to_string(files) + " pages written, 0 kept, 0 removed.\n");
  EXPECT_TRUE(env_.Exists("site/" + Player_Page("Adversarial", "Hawk")));

  // One type: the other's players, games and rankings are gone from the site.
  const auto one = testing::Run_Command(env_, {"site", "--type", "Cooperative", "--out", "site"});
  ASSERT_EQ(one.status, 0) << one.err;
  EXPECT_FALSE(env_.Exists("site/" + Player_Page("Adversarial", "Hawk")));
  EXPECT_FALSE(env_.Exists("site/game/1.html"));
  EXPECT_FALSE(env_.Exists("site/ranking/adversarial-skill-1.html"));
  EXPECT_TRUE(env_.Exists("site/" + Player_Page("Cooperative", "Hawk")));
  EXPECT_TRUE(env_.Exists("site/game/2.html"));
  // Works because the second run adds no pages of its own. The blank before the number in the
  // search keeps 5 from matching the end of 15.
  const std::size_t removed = files - Files().size();
  EXPECT_NE(one.out.find(" " + std::to_string(removed) + " removed."), std::string::npos)
      << one.out;

  const struct {
    std::vector<std::string> args;
    const char* message;
  } usage_errors[] = {
      {{"site"}, "missing --out DIR"},
      {{"site", "--out", "site", "--type", "Coop"}, "Coop"},
      {{"site", "--out", "site", "extra"}, "extra"},
  };
  for (const auto& c : usage_errors) {
    const auto result = testing::Run_Command(env_, c.args);
    EXPECT_EQ(result.status, 2) << c.message;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
  }
  // Status 1 is for a run that fails, against 2 for a wrong command line. The last folder of --out
  // may be new, as site was above, but the folders over it have to exist.
  const auto missing = testing::Run_Command(env_, {"site", "--out", "no/such/folder"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("no/such/folder"), std::string::npos) << missing.err;
}

// A damaged history entry leaves its game out and is named; the other games still get pages.
TEST_F(SiteTest, ADamagedHistoryEntryIsNamedAndTheOtherGamesBuilt) {
  Record_Games();
  env_.Write_File(History_Path(env_, 1), "damaged");
  const auto result = testing::Run_Command(env_, {"site", "--out", "site"});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("is damaged; its game is left out of the site"), std::string::npos)
      << result.err;
  EXPECT_FALSE(env_.Exists("site/game/1.html"));
  EXPECT_TRUE(env_.Exists("site/game/2.html"));
}

// After each game that `record` records, the site is brought up to date; one that cannot be
// is reported once per distinct failure and recording goes on.
TEST_F(SiteTest, RecordUpdatesTheSiteAfterEachGameAndReportsAFailureOnce) {
  // Records one more game by running the command. Without extra it passes no --site, so the folder
  // comes from SiteDirectory in Tallyhawk.ini, if that is set.
  const auto record = [&](const std::vector<std::string>& extra = {}) {
    env_.Write_File("game/RSResults0.log", Result_Log("Adversarial", {{"1", "Hawk", "3"}}));
    std::vector<std::string> args = {"record", "--once", "--game-dir", "game"};
    args.insert(args.end(), extra.begin(), extra.end());
    return testing::Run_Command(env_, args);
  };
  const auto first = record({"--site", "out"});
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.err, "");
  EXPECT_TRUE(env_.Exists("out/index.html"));
  EXPECT_TRUE(env_.Exists("out/game/1.html"));

  env_.Write_File("Tallyhawk.ini", "[Tallyhawk]\nSiteDirectory = blocked/site\n");
  env_.Write_File("blocked", "a file where the site's folder should be");
  const auto failed = record();
  EXPECT_EQ(failed.status, 0) << "the game is recorded all the same";
  EXPECT_EQ(failed.out, "Adversarial: 1 player recorded\n");
  EXPECT_NE(failed.err.find("The site \"blocked/site\" could not be brought up to date"),
            std::string::npos)
      << failed.err;
  EXPECT_EQ(Read_History(env_, "Adversarial").games.size(), 2u);

  // One run of passes reports a lasting failure once, and again once it came back. The worker
  // uses the Env in memory only while this thread waits for it.
  site::SiteUpdates updates("blocked/site");
  const auto failures_after = [&](const PassOutcome& pass) {
    // The update runs on a worker, so its failure may come back from this call or later. Waiting
    // before Take_Failures collects it in the same round and keeps the worker off the Env when the
    // test changes files next.
    std::vector<std::string> failures = updates.After_Pass(env_, pass);
    updates.Wait_Until_Idle();
    for (std::string& failure : updates.Take_Failures()) failures.push_back(std::move(failure));
    return failures.size();
  };
  // Says that a game was recorded without recording one: the update then builds from the two games
  // already in the history.
  const PassOutcome recorded{.recorded = {{"Adversarial", 1}}, .waiting = false, .errors = {}};
  EXPECT_EQ(failures_after(recorded), 1u);
  EXPECT_EQ(failures_after(recorded), 0u) << "the same failure";
  EXPECT_EQ(failures_after(PassOutcome{}), 0u) << "no game, no update";
  env_.Remove_All("blocked");
  env_.Make_Directories("blocked");
  // A good update clears the remembered failure, which is why the same one counts as new further
  // down.
  EXPECT_EQ(failures_after(recorded), 0u);
  EXPECT_TRUE(env_.Exists("blocked/site/game/2.html"));
  env_.Remove_All("blocked");
  env_.Write_File("blocked", "");
  EXPECT_EQ(failures_after(recorded), 1u) << "back after an update went well";

  env_.Write_File("Tallyhawk.ini", "[Tallyhawk]\nSiteDirektory = out\n");
  const auto bad_settings = record();
  EXPECT_EQ(bad_settings.status, 0);
  EXPECT_NE(bad_settings.err.find("Tallyhawk.ini, line 2: \"SiteDirektory\" is not a setting"),
            std::string::npos)
      << bad_settings.err;
  // The misspelt key stops the settings from being read, yet the game is stored: the history goes
  // from 2 games to 3.
  EXPECT_EQ(Read_History(env_, "Adversarial").games.size(), 3u);
  EXPECT_EQ(testing::Run_Command(env_, {"record", "--once", "--site", ""}).status, 2);
}

TEST_F(SiteTest, EachMonthHasStandingsLinkedFromTheFrontPageAndThePlayersPagesOfTheMonth) {
  // Record moves the clock by 20 hours after its game, so the games fall on 30 November at 20:00,
  // 1 December at 16:00 and 2 December at 12:00.
  env_.Set_Now(
      TimePoint(std::chrono::sys_days{std::chrono::year(2026) / 11 / 30} + std::chrono::hours(20)));
  Record("Adversarial",
         {{"1", "Hawk", "6", "60", "80", "2"}, {"2", "Raven", "1", "10", "90", "9"}});
  Record("Adversarial", {{"1", "Raven", "2", "20", "30", "3"}});  // on 1 December
  Record("Cooperative", {{"1", "Hawk", "7", "70", "50", "2"}});
  Build();
  const auto files = Files();
  const std::string november = "month/adversarial-2026-11-1.html";
  const std::string december = "month/adversarial-2026-12-1.html";
  for (const std::string& page :
       {november, december, std::string("month/cooperative-2026-12-1.html")}) {
    SCOPED_TRACE(page);
    ASSERT_TRUE(files.contains(page));
    EXPECT_NE(files.at("index.html").find("href=\"" + page + "\""), std::string::npos);
  }
  EXPECT_FALSE(files.contains("month/cooperative-2026-11-1.html"));
  // Each month ranks the figures of its own games: Hawk leads November, and December has
  // Raven's one game only, next to November by links both ways.
  const std::string& first = files.at(november);
  ASSERT_NE(first.find("Hawk"), std::string::npos);
  EXPECT_LT(first.find("Hawk"), first.find("Raven"));
  const std::string& second = files.at(december);
  // Hawk's December game is Cooperative, so it counts on the other type's page.
  EXPECT_EQ(second.find("Hawk"), std::string::npos);
  // Links are relative to the page they stand in: the bare file name inside month/, month/ before
  // it on the front page, and ../month/ on a player's page.
  EXPECT_NE(second.find("href=\"adversarial-2026-11-1.html\""), std::string::npos);
  EXPECT_NE(first.find("href=\"adversarial-2026-12-1.html\""), std::string::npos);
  // A player's page links the months played.
  const std::string& raven = files.at(Player_Page("Adversarial", "Raven"));
  EXPECT_NE(raven.find("href=\"../" + november + "\""), std::string::npos);
  EXPECT_NE(raven.find("href=\"../" + december + "\""), std::string::npos);
  const std::string& hawk = files.at(Player_Page("Adversarial", "Hawk"));
  EXPECT_EQ(hawk.find(december), std::string::npos);
}

}  // namespace
}  // namespace tallyhawk
