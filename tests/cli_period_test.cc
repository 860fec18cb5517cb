// --since and --until: the figures of the games recorded in a period, from the history, with
// the stats files left as they are. The model of a period is a working directory that recorded
// only the period's games: its stats file ranked and listed must read exactly as the period.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

#include "stats/period.h"
#include "tests/support/memory_env.h"
#include "tests/support/result_log.h"
#include "tests/support/run_command.h"

namespace tallyhawk {
namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;
using testing::LogBlock;
using testing::MemoryEnv;
using testing::Result_Log;
using testing::Run_Command;

TimePoint At(int year, unsigned month, unsigned day, hours hour = hours(0),
             minutes minute = minutes(0), seconds second = seconds(0)) {
  const std::chrono::sys_days date{std::chrono::year(year) / month / day};
  return TimePoint(date + hour + minute + second);
}

struct Game {
  TimePoint recorded;
  std::string type;
  std::vector<LogBlock> blocks;
};

// Games on both sides of month ends and on one day twice; local time is UTC in memory.
const std::vector<Game> kGames = {
    {At(2026, 10, 31, hours(23), minutes(59), seconds(59)),
     "Adversarial",
     {{"1", "Hawk", "5", "40", "100", "9"}, {"2", "Raven", "2", "20", "50", "4"}}},
    {At(2026, 11, 1), "Adversarial", {{"1", "Raven", "7", "70", "90", "1"}}},
    {At(2026, 11, 15, hours(12)), "Cooperative", {{"1", "Hawk", "9", "60", "80", "2"}}},
    {At(2026, 11, 15, hours(20)),
     "Adversarial",
     {{"3", "Owl", "0", "0", "10", "10"}, {"1", "Hawk", "1", "10", "30", "3"}}},
    {At(2026, 11, 15, hours(21)), "Adversarial", {{"1", "Owl", "4", "50", "40", "2"}}},
    {At(2026, 11, 30, hours(23), minutes(59), seconds(59)),
     "Adversarial",
     {{"1", "Kite", "3", "30", "60", "5"}, {"2", "Hawk", "2", "25", "20", "6"}}},
    {At(2026, 12, 1), "Adversarial", {{"1", "Raven", "1", "5", "15", "8"}}},
};

void Record(MemoryEnv& env, const Game& game) {
  env.Make_Directories("game");
  env.Set_Now(game.recorded);
  env.Write_File("game/RSResults0.log", Result_Log(game.type, game.blocks));
  const auto result = Run_Command(env, {"record", "--once", "--game-dir", "game"});
  ASSERT_EQ(result.status, 0) << result.err;
}

// The period's options on a command line.
std::vector<std::string> With_Period(std::vector<std::string> args, const std::string& since,
                                     const std::string& until) {
  if (!since.empty()) args.insert(args.end(), {"--since", since});
  if (!until.empty()) args.insert(args.end(), {"--until", until});
  return args;
}

std::vector<std::string> First_Fields(const std::string& text) {
  std::vector<std::string> fields;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) fields.push_back(line.substr(0, line.find('\t')));
  return fields;
}

class CliPeriodTest : public ::testing::Test {
 protected:
  CliPeriodTest() {
    for (const Game& game : kGames) Record(env_, game);
    env_.Advance(hours(1));  // a rewrite of a stats file would show in its time
  }

  // The stats files' bytes and times.
  std::vector<std::pair<std::string, TimePoint>> Stats_Files() {
    std::vector<std::pair<std::string, TimePoint>> files;
    for (const char* path : {"stats.log", "coop_stats.log"})
      files.emplace_back(env_.Read_File(path), env_.Inspect(path).modified);
    return files;
  }

  MemoryEnv env_;
};

TEST_F(CliPeriodTest, APeriodReadsAsAStatsFileOfOnlyItsGames) {
  const struct {
    std::string since;
    std::string until;
    std::vector<std::size_t> games;  // of kGames; game N has the id N + 1
  } cases[] = {
      {"2026-11-01", "2026-11-30", {1, 2, 3, 4, 5}},
      {"2026-11-15", "2026-11-15", {2, 3, 4}},  // both bounds on the day of games
      {"2026-11-30", "", {5, 6}},               // from the day of a game
      {"", "2026-10-31", {0}},                  // to the day of a game
      {"2026-11-16", "2026-11-29", {}},         // between games
      {"2027-01-01", "", {}},                   // after every game
      {"", "", {0, 1, 2, 3, 4, 5, 6}},          // no bound: the stats file
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.since + ".." + c.until);
    MemoryEnv model;
    std::vector<std::string> adversarial_ids;
    for (const std::size_t g : c.games) {
      Record(model, kGames[g]);
      if (kGames[g].type == "Adversarial") adversarial_ids.push_back(std::to_string(g + 1));
    }
    const bool whole = c.since.empty() && c.until.empty();
    const auto before = Stats_Files();
    for (const std::string type : {"Adversarial", "Cooperative"}) {
      for (const std::string key : {"Skill Points", "Kills/Game", "Rounds Taken"}) {
        SCOPED_TRACE(type + " by " + key);
        const auto expected = Run_Command(model, {"rank", "--type", type, "--by", key});
        const auto ranked =
            Run_Command(env_, With_Period({"rank", "--type", type, "--by", key}, c.since, c.until));
        if (expected.status == 1) {  // the model recorded no game of the type: no record
          EXPECT_EQ(ranked.status, whole ? 1 : 0) << ranked.err;
          EXPECT_EQ(ranked.out, "");
        } else {
          EXPECT_EQ(ranked.status, 0) << ranked.err;
          EXPECT_EQ(ranked.out, expected.out);
        }
      }
      const auto listed =
          Run_Command(env_, With_Period({"list", "--type", type}, c.since, c.until));
      EXPECT_EQ(listed.status, 0) << listed.err;
      EXPECT_EQ(listed.out, Run_Command(model, {"list", "--type", type}).out);
    }
    const auto history =
        Run_Command(env_, With_Period({"history", "--type", "Adversarial"}, c.since, c.until));
    EXPECT_EQ(history.status, 0) << history.err;
    EXPECT_EQ(First_Fields(history.out), adversarial_ids);
    if (!whole) {
      EXPECT_EQ(Stats_Files(), before);
    }
  }
}

// A period counts an alias's figures to its player, as a stats file recorded with the alias.
TEST_F(CliPeriodTest, APeriodCountsAnAliasToItsPlayer) {
  MemoryEnv model;
  for (MemoryEnv* env : {&env_, &model}) {
    const auto aliased = Run_Command(*env, {"alias", "--type", "Adversarial", "Owl", "Hawk"});
    ASSERT_EQ(aliased.status, 0) << aliased.err;
  }
  for (const std::size_t g : {2, 3, 4}) Record(model, kGames[g]);  // Owl and Hawk in one game too
  const auto ranked =
      Run_Command(env_, With_Period({"rank", "--type", "Adversarial"}, "2026-11-15", "2026-11-15"));
  EXPECT_EQ(ranked.status, 0) << ranked.err;
  EXPECT_EQ(ranked.out, Run_Command(model, {"rank", "--type", "Adversarial"}).out);
  EXPECT_EQ(ranked.out.find("Owl"), std::string::npos);
}

TEST_F(CliPeriodTest, APeriodLeavesTheStatsFilesAsTheyAre) {
  const auto before = Stats_Files();
  const std::vector<std::vector<std::string>> commands = {
      {"rank", "--type", "Adversarial", "--since", "2026-11-01"},
      {"rank", "--type", "Adversarial", "--by", "Kills", "--until=2026-11-15", "--json"},
      {"list", "--type", "Adversarial", "--since", "2026-11-01"},
      {"report", "--type", "Adversarial", "--until", "2026-10-31", "--out", "october.html"},
      {"history", "--type", "Adversarial", "Hawk", "--since", "2026-11-01"},
      {"site", "--out", "site", "--since", "2026-11-01", "--until", "2026-11-30"},
  };
  for (const auto& args : commands) {
    SCOPED_TRACE(args[0]);
    const auto result = Run_Command(env_, args);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(Stats_Files(), before);
  }
  // The report and the site show the period's players and months only.
  const std::string report = env_.Read_File("october.html");
  EXPECT_NE(report.find("Raven"), std::string::npos);
  EXPECT_EQ(report.find("Owl"), std::string::npos);
  EXPECT_TRUE(env_.Exists("site/month/adversarial-2026-11-1.html"));
  EXPECT_TRUE(env_.Exists("site/month/cooperative-2026-11-1.html"));
  EXPECT_FALSE(env_.Exists("site/month/adversarial-2026-10-1.html"));
  EXPECT_FALSE(env_.Exists("site/month/adversarial-2026-12-1.html"));
  // Without a period the ranking rewrites the file: the check above can see it.
  ASSERT_EQ(Run_Command(env_, {"rank", "--type", "Adversarial"}).status, 0);
  EXPECT_NE(Stats_Files(), before);
}

TEST_F(CliPeriodTest, AnInvalidDateIsAUsageError) {
  for (const std::string command : {"list", "rank", "report", "history", "site"}) {
    for (const std::vector<std::string>& period : std::vector<std::vector<std::string>>{
             {"--since", "2026-02-29"},  // no such day: 2026 is no leap year
             {"--until", "2026-13-01"},
             {"--since", "2026-1-05"},
             {"--since", "05/01/2026"},
             {"--until", "2026-11-30x"},
             {"--since", ""},
             {"--until"},
             {"--since", "2026-12-01", "--until", "2026-11-30"},  // the first day after the last
         }) {
      std::vector<std::string> args = {command};
      args.insert(args.end(), {"--type", "Adversarial"});
      if (command == "site") args = {"site", "--out", "site"};
      args.insert(args.end(), period.begin(), period.end());
      SCOPED_TRACE(::testing::PrintToString(args));
      const auto before = Stats_Files();
      const auto result = Run_Command(env_, args);
      EXPECT_EQ(result.status, 2);
      EXPECT_NE(result.err.find(period[0]), std::string::npos) << result.err;
      EXPECT_EQ(result.out, "");
      EXPECT_EQ(Stats_Files(), before);
    }
  }
  EXPECT_FALSE(env_.Exists("site"));
}

TEST(PeriodTest, DaysAreReadOnlyAsDatesThatExist) {
  const struct {
    std::string text;
    std::optional<Day> day;
  } cases[] = {
      {"2026-11-15", Day{2026, 11, 15}}, {"2024-02-29", Day{2024, 2, 29}},
      {"2000-02-29", Day{2000, 2, 29}},  {"1900-02-29", std::nullopt},
      {"2026-04-31", std::nullopt},      {"2026-00-10", std::nullopt},
      {"2026-12-00", std::nullopt},      {"2026-12-32", std::nullopt},
      {"2026-+1-01", std::nullopt},      {"2026/11/15", std::nullopt},
      {"2026-11-1", std::nullopt},       {" 2026-11-15", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Parse_Day(c.text), c.day);
  }
}

}  // namespace
}  // namespace tallyhawk
