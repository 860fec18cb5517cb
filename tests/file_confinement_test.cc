// What a recorder pass may touch: in the game directory only the result logs it names, its
// claimed log and the logs it keeps aside; in the working directory only the stats files and
// the merge journal, and the history; it looks at the backups' list. Nothing a log holds (a game
// type, a name) changes which file is written.
#include <gtest/gtest.h>

#include <regex>

#include "recorder/read_results.h"
#include "tests/support/memory_env.h"
#include "tests/support/result_log.h"

namespace tallyhawk {
namespace {

using testing::Result_Log;

TEST(FileConfinementTest, APassTouchesOnlyItsOwnFiles) {
  const std::string hostile_names[] = {"../../outside", "/etc/passwd", "stats.log", "..", "a/b"};
  std::vector<testing::LogBlock> blocks;
  for (const std::string& name : hostile_names) blocks.push_back({"1", name, "1", "1", "1", "1"});
  const std::string logs[] = {
      Result_Log("Adversarial", blocks),
      Result_Log("../../Adversarial", blocks),
      Result_Log("/tmp/x", blocks),
      Result_Log("Cooperative", {{"1", "ok", "1", "1", "1", "1"}, {"1", "bad", "x", "", "", ""}}),
  };
  const std::string claimed = R"(game/RSResults0-[0-9]{8}-[0-9]{6}-[0-9]{4}\.claimed)";
  const std::regex allowed(
      R"((lock Tallyhawk\.lock|list game/|open Tallyhawk\.aliases|(open|remove) (stats\.log|coop_stats\.log|Tallyhawk\.journal|Tallyhawk\.journal\.new|game/RSResults[0-9]\.log|)" +
      claimed + R"()|rename-no-replace game/RSResults0\.log )" + claimed +
      R"(|rename Tallyhawk\.journal\.new Tallyhawk\.journal|rename-no-replace )" + claimed +
      R"( game/RSResults0-failed-[0-9]{8}-[0-9]{6}(-[0-9]+)?\.log|(list|mkdir) Tallyhawk\.history|)"
      R"(list Tallyhawk\.backups|(open|remove) Tallyhawk\.history/(last|index|[0-9]{8}\.game)(\.new)?|)"
      R"(rename Tallyhawk\.history/last\.new Tallyhawk\.history/last|)"
      R"(rename Tallyhawk\.history/[0-9]{8}\.game\.new Tallyhawk\.history/[0-9]{8}\.game|)"
      R"(sync (\.|game/\.|Tallyhawk\.history/\.)|read|write|flush))");

  for (const std::string& log : logs) {
    testing::MemoryEnv env;
    env.Write_File("game/RSResults0.log", log);
    env.Set_Modified("game/RSResults0.log",  // finished long ago, even the bad one
                     env.Now() - std::chrono::seconds(10));
    Read_Results(env, "game", {.date_text = "12/16/2026"});
    ASSERT_GT(env.step_log().size(), 10u);
    for (const std::string& step : env.step_log())
      EXPECT_TRUE(std::regex_match(step, allowed)) << step;
    for (const std::string& name : env.Tree("/"))
      EXPECT_TRUE(name == "work" || name.starts_with("work/"))
          << "outside the working directory: " << name;
    for (const std::string& name : env.Tree(".")) {
      EXPECT_TRUE(std::regex_match(  // Tallyhawk.lock: the stats lock's file
          name, std::regex(R"(game|stats\.log|coop_stats\.log|Tallyhawk\.lock|)"
                           R"(game/RSResults0-failed-.*\.log|)"
                           R"(Tallyhawk\.history(/[0-9]{8}\.game|/last|/index)?)")))
          << name;
    }
  }
}

}  // namespace
}  // namespace tallyhawk
