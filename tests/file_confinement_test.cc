// What a recorder pass may touch: in the game directory only the result logs it names, its
// claimed log and the logs it keeps aside; in the working directory only the stats files and
// the merge journal, and the history. Nothing a log holds (a game type, a name) changes which file
// is written.
#include <gtest/gtest.h>

#include <regex>

#include "recorder/read_results.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/result_log.h"
#include "tests/support/temp_dir.h"

namespace tallyhawk {
namespace {

namespace fs = std::filesystem;
using testing::FaultyFileSystem;
using testing::Result_Log;
using testing::Write_File;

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
      R"((lock Tallyhawk\.lock|list game/|(open|remove) (stats\.log|coop_stats\.log|Tallyhawk\.journal|Tallyhawk\.journal\.new|game/RSResults[0-9]\.log|)" +
      claimed + R"()|rename game/RSResults0\.log )" + claimed +
      R"(|rename Tallyhawk\.journal\.new Tallyhawk\.journal|rename )" + claimed +
      R"( game/RSResults0-failed-[0-9]{8}-[0-9]{6}(-[0-9]+)?\.log|(list|mkdir) Tallyhawk\.history|)"
      R"(open Tallyhawk\.history/last|rename Tallyhawk\.journal Tallyhawk\.history/[0-9]{8}\.game|)"
      R"(read|write|flush))");

  for (const std::string& log : logs) {
    testing::TempDir dir;
    fs::create_directory("game");
    Write_File("game/RSResults0.log", log);
    fs::last_write_time("game/RSResults0.log",  // finished long ago, even the bad one
                        fs::file_time_type::clock::now() - std::chrono::seconds(10));
    FaultyFileSystem watching;
    Read_Results(watching, "game", {.date_text = "12/16/2026"});
    ASSERT_GT(watching.step_log().size(), 10u);
    for (const std::string& step : watching.step_log())
      EXPECT_TRUE(std::regex_match(step, allowed)) << step;
    for (const auto& entry : fs::recursive_directory_iterator(dir.path())) {
      const std::string name = fs::relative(entry.path(), dir.path()).generic_string();
      EXPECT_TRUE(std::regex_match(  // Tallyhawk.lock: the stats lock's file
          name, std::regex(R"(game|stats\.log|coop_stats\.log|Tallyhawk\.lock|)"
                           R"(game/RSResults0-failed-.*\.log|)"
                           R"(Tallyhawk\.history(/[0-9]{8}\.game|/last)?)")))
          << name;
    }
  }
}

}  // namespace
}  // namespace tallyhawk
