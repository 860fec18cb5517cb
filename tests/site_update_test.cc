// The site brought up to date after each game renders only the pages the game changes, and
// still writes, byte for byte, what a full build into an empty folder writes; a change it cannot
// follow (a player deleted, a game gone, a state damaged or of another layout) makes it build the
// whole site.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "recorder/read_results.h"
#include "site/site.h"
#include "site/site_state.h"
#include "stats/history.h"
#include "tests/support/memory_env.h"
#include "tests/support/result_log.h"
#include "utilities/maintenance.h"
#include "utilities/name_aliases.h"

namespace tallyhawk {
namespace {

using testing::LogBlock;

// Players "p0000", "p0001", ...: more than a ranking shows. The first games bring in every one
// of them; the later ones mix them.
constexpr int kPool = 1030;
constexpr int kPlayersPerGame = 16;
constexpr int kFirstGames = (kPool + kPlayersPerGame - 1) / kPlayersPerGame;

class SiteUpdateTest : public ::testing::Test {
 protected:
  SiteUpdateTest() { env_.Make_Directories("game"); }

  // Game `n` of `type`: 16 players of the pool with figures that move them about the rankings;
  // `newcomer` adds one player never seen before.
  void Record(int n, const std::string& type = "Adversarial", const std::string& newcomer = "") {
    std::vector<LogBlock> blocks;
    for (int i = 0; i < kPlayersPerGame - (newcomer.empty() ? 0 : 1); ++i) {
      const int player = ((n - 1) * kPlayersPerGame + i * (n <= kFirstGames ? 1 : 61)) % kPool;
      char name[8];
      std::snprintf(name, sizeof name, "p%04d", player);
      blocks.push_back({std::to_string(1 + i % 3), name, std::to_string((n * i) % 11),
                        std::to_string(10 + (n + i) % 80), std::to_string(50 + i * n % 90),
                        std::to_string(i % 7)});
    }
    if (!newcomer.empty()) blocks.push_back({"1", newcomer, "30", "90", "40", "0"});
    env_.Write_File("game/RSResults0.log", testing::Result_Log(type, blocks));
    const PassOutcome outcome = Read_Results(env_, "game", {.date_text = "12/16/2026"});
    ASSERT_EQ(outcome.recorded.size(), 1u);
    env_.Advance(std::chrono::hours(7));
  }

  site::SiteCounts Build(const std::string& directory) {
    return site::Build_Site(env_, directory, {&kGameTypes[0], &kGameTypes[1]}).counts;
  }

  std::map<std::string, std::string> Files(const std::string& directory) {
    std::map<std::string, std::string> files;
    for (const std::string& name : env_.Tree(directory)) {
      const std::string path = directory + "/" + name;
      if (env_.Inspect(path).kind == EntryKind::kRegular) files[name] = env_.Read_File(path);
    }
    return files;
  }

  // The site a full build writes into an empty folder.
  std::map<std::string, std::string> Full_Build() {
    env_.Remove_All("full");
    Build("full");
    return Files("full");
  }

  // The pages of the site that the last build opened, to compare or to write them.
  std::set<std::string> Pages_Opened() {
    std::set<std::string> opened;
    for (const std::string& step : env_.step_log()) {
      if (step.starts_with("open site/") && step.ends_with(".html")) opened.insert(step);
    }
    return opened;
  }

  testing::MemoryEnv env_;
};

TEST_F(SiteUpdateTest, AnUpdateAfterEachGameRendersFewPagesAndWritesWhatAFullBuildWrites) {
  for (int n = 1; n <= kFirstGames; ++n) Record(n);
  Record(kFirstGames + 1, "Cooperative");
  Build("site");
  const std::size_t files = Files("site").size();

  const struct {
    const char* what;
    std::function<void()> game;
  } games[] = {
      {"a game of known players", [&] { Record(kFirstGames + 2); }},
      {"a newcomer who tops a ranking", [&] { Record(kFirstGames + 3, "Adversarial", "Ace"); }},
      {"a game of the other type", [&] { Record(kFirstGames + 4, "Cooperative", "Helper"); }},
      {"a newcomer named like a page",
       [&] { Record(kFirstGames + 5, "Adversarial", "<a href=x>"); }},
      {"the newcomer's second game", [&] { Record(kFirstGames + 6, "Adversarial", "Ace"); }},
  };
  for (const auto& game : games) {
    SCOPED_TRACE(game.what);
    game.game();
    env_.Restart();
    const site::SiteCounts counts = Build("site");
    // A full build opens every page; this one the game's, its players', the front page,
    // activity and the ranking pages the players' moves cross.
    EXPECT_LT(Pages_Opened().size(), files / 4) << "of " << files;
    EXPECT_EQ(counts.removed, 0u);
    ASSERT_EQ(Files("site"), Full_Build());
  }
}

TEST_F(SiteUpdateTest, AChangeAnUpdateCannotFollowBuildsTheWholeSite) {
  const std::string state = "site/" + std::string(site::kStateName);
  const struct {
    const char* what;
    std::function<void()> change;
    bool whole;  // the whole site rendered, so a page damaged by hand is mended
  } cases[] = {
      {"a game only", [] {}, false},
      {"a player deleted", [&] { ASSERT_EQ(Delete_Player(env_, "stats.log", "p0010"), 1u); }, true},
      {"the oldest game let go", [&] { ASSERT_TRUE(env_.Remove(History_Path(env_, 1))); }, true},
      {"no state", [&] { ASSERT_TRUE(env_.Remove(state)); }, true},
      {"a damaged state",
       [&] {
         std::string bytes = env_.Read_File(state);
         bytes[bytes.size() / 2] ^= 1;
         env_.Write_File(state, bytes);
       },
       true},
      {"a state of another layout",
       [&] {
         std::string bytes = env_.Read_File(state);
         bytes[3] = '0';
         env_.Write_File(state, bytes);
       },
       true},
      // Names whose hashes collide share a page name told apart by a suffix in byte order of
      // the names, so a newcomer can take an old player's page name: the pages that linked to
      // it are all rendered again.
      {"a player's page renamed",
       [&] {
         std::optional<site::SiteState> built_from = site::Read_Site_State(env_, "site");
         ASSERT_TRUE(built_from);
         built_from->types[0].pages[3] += "-2";
         site::Write_Site_State(env_, "site", *built_from);
       },
       true},
      {"a state cut short", [&] { env_.Write_File(state, env_.Read_File(state).substr(0, 200)); },
       true},
      // No record changes, but the player's page lists the other name.
      {"an alias of a name never played",
       [&] { Add_Alias(env_, "Adversarial", "Newbie", "p0010"); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    env_.Remove_All("site");
    for (int n = 1; n <= 12; ++n) Record(n);
    Build("site");
    Record(13);
    c.change();
    // A page that neither the game nor the change touches, damaged by hand.
    const std::string untouched = "site/history/cooperative-1.html";
    const std::string page = env_.Read_File(untouched);
    env_.Write_File(untouched, "damaged");
    Build("site");
    EXPECT_EQ(env_.Read_File(untouched), c.whole ? page : "damaged");
    env_.Write_File(untouched, page);
    ASSERT_EQ(Files("site"), Full_Build());
  }
}

// An update cut short leaves the state it started from, so the next one renders the same pages
// again and mends whatever the first left half done.
// A crash or a power cut at any step of an update, or a power cut just after it: the next run
// leaves the files a full build makes. After a power cut the state may be back, with the pages
// it names; never a page it names lost or torn.
TEST_F(SiteUpdateTest, AnUpdateCutShortAtAnyStepIsMendedByTheNext) {
  using Data = testing::UnsyncedData;
  using Names = testing::UnsyncedNames;
  const struct {
    const char* name;
    testing::MemoryEnv::Fault fault;
    testing::PowerLoss loss;
  } faults[] = {
      {"crash", testing::MemoryEnv::Fault::kCrash, {}},
      {"power cut losing what was not synced",
       testing::MemoryEnv::Fault::kPowerCut,
       {Data::kLost, Names::kUndone}},
      {"power cut keeping names, tearing data",
       testing::MemoryEnv::Fault::kPowerCut,
       {Data::kTorn, Names::kKept}},
      // The state's name kept, the pages' names of the folders changed before it undone.
      {"power cut keeping data and the last folder's names",
       testing::MemoryEnv::Fault::kPowerCut,
       {Data::kKept, Names::kKeptInLastChanged}},
  };
  for (int n = 1; n <= 3; ++n) Record(n);
  Build("site");
  Record(4, "Adversarial", "Ace");
  env_.Sync_Everything();
  const auto before = Files("site");
  const auto expected = Full_Build();
  const auto restore = [&] {
    env_.Remove_All("site");
    for (const auto& [name, bytes] : before) env_.Write_File("site/" + name, bytes);
  };
  restore();
  env_.Fail_At(0);
  Build("site");
  const int steps = env_.steps();
  for (const auto& fault : faults) {
    const bool power_cut = fault.fault == testing::MemoryEnv::Fault::kPowerCut;
    for (int fail_at = 1; fail_at <= steps + (power_cut ? 1 : 0); ++fail_at) {
      SCOPED_TRACE(std::string(fault.name) + " at step " + std::to_string(fail_at));
      restore();
      env_.Fail_At(fail_at, fault.fault, fault.loss);
      try {
        Build("site");
        if (fail_at > steps) env_.Cut_Power(fault.loss);
      } catch (const testing::SimulatedCrash&) {
      }
      env_.Restart();
      Build("site");
      ASSERT_EQ(Files("site"), expected);
    }
  }
}

}  // namespace
}  // namespace tallyhawk
