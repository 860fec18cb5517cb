// tallyhawk's history, rebuild, backups, undo, delete-players --dry-run and --json, run in
// process by the program's dispatcher over games that `record --once` recorded: exit status,
// output, files.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "tests/support/json_value.h"
#include "tests/support/result_log.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"

namespace tallyhawk {
namespace {

namespace fs = std::filesystem;
using testing::JsonValue;
using testing::LogBlock;
using testing::Parse_Json;
using testing::Read_File;
using testing::Result_Log;
using testing::Run_Command;
using testing::Utf8_Of_Latin1;
using testing::Write_File;

// The fields of a tab-separated line.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  // getline yields nothing after a final tab, so "a\t" gives one field and an empty last field is
  // lost. Callers that need it append a tab first.
  for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
  return fields;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  // A final line feed does not produce an extra empty line, so the size of the result is the
  // number of lines printed; empty output gives an empty vector.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class CliHistoryTest : public ::testing::Test {
 protected:
  // Members are built before this body runs, so dir_ is already in place when the relative path
  // "game" is created.
  CliHistoryTest() { fs::create_directory("game"); }

  // Puts one game's log where the command looks for it and has it recorded, so each call adds one
  // game to the history. The ASSERT leaves only this helper on failure; the calling test still
  // goes on.
  void Record(const std::string& type, const std::vector<LogBlock>& blocks) {
    Write_File("game/RSResults0.log", Result_Log(type, blocks));
    const auto result = Run_Command(env_, {"record", "--once", "--game-dir", "game"});
    ASSERT_EQ(result.status, 0) << result.err;
  }
  // Three Adversarial games and one Cooperative game; a name with a tab, a line feed, a
  // backslash, a quote and Latin-1 letters.
  void Record_Games() {
    // A block holds status, name, kills, hitper, fired and taken, in that order. Game ids count
    // across both types, so the Adversarial games become 1, 3 and 4 and the Cooperative one 2; the
    // tests below rely on these numbers.
    Record("Adversarial", {{"2", "Hawk", "3", "40", "100", "9"}, {"1", kOdd, "1", "10", "5", "1"}});
    Record("Cooperative", {{"1", "Hawk", "7", "70", "50", "2"}});
    Record("Adversarial", {{"1", "Hawk", "5", "60", "80", "7"}, {"3", "Solo", "0", "0", "1", "1"}});
    Record("Adversarial", {{"0", "Solo", "2", "20", "3", "3"}});
  }

  const std::string kOdd = "Tab\there\nnew \\ \"q\" \xe9t\xe9";  // é in Latin-1
  // kOdd as a line of text shows it, and as it is given back as NAME.
  const std::string kOddShown = "Tab\\there\\nnew \\\\ \"q\" \xc3\xa9t\xc3\xa9";
  testing::TempDir dir_;
  Env& env_ = Default_Env();
};

TEST_F(CliHistoryTest, HistoryInTextAndJsonAgree) {
  // A history without games is no error: the text form prints nothing, while the JSON form still
  // prints a valid empty array.
  auto empty = Run_Command(env_, {"history", "--type", "Adversarial"});
  EXPECT_EQ(empty.status, 0) << empty.err;
  EXPECT_EQ(empty.out, "");
  EXPECT_EQ(Run_Command(env_, {"history", "--type", "Adversarial", "--json"}).out, "[]\n");

  Record_Games();
  // Each case gives the expected rows and the JSON key of each column. The odd name is passed in
  // its escaped UTF-8 form, which has to select the record stored with raw control characters and
  // Latin-1. A name that never played gives no rows and status 0.
  const struct {
    std::vector<std::string> args;
    std::vector<std::vector<std::string>> fields;  // the time left out
    std::vector<std::string> keys;
  } cases[] = {
      {{"history", "--type", "Adversarial"},
       {{"1", "2"}, {"3", "2"}, {"4", "1"}},
       {"game_id", "players"}},
      {{"history", "--type", "Cooperative"}, {{"2", "1"}}, {"game_id", "players"}},
      {{"history", "--type", "Adversarial", "Solo"},
       {{"3", "3", "0", "0", "1", "1"}, {"4", "0", "2", "20", "3", "3"}},
       {"game_id", "status", "kills", "hitper", "fired", "taken"}},
      {{"history", "--type", "Adversarial", kOddShown},
       {{"1", "1", "1", "10", "5", "1"}},
       {"game_id", "status", "kills", "hitper", "fired", "taken"}},
      {{"history", "--type", "Adversarial", "Nobody"}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    const auto text = Run_Command(env_, c.args);
    ASSERT_EQ(text.status, 0) << text.err;
    std::vector<std::string> args = c.args;
    args.push_back("--json");
    const auto json = Run_Command(env_, args);
    ASSERT_EQ(json.status, 0) << json.err;
    const JsonValue games = Parse_Json(json.out);
    const std::vector<std::string> lines = Lines(text.out);
    // Both sizes are asserted because the loop below uses one index for the text lines, the JSON
    // array and the expected rows.
    ASSERT_EQ(lines.size(), c.fields.size());
    ASSERT_EQ(games.Array().size(), c.fields.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      std::vector<std::string> fields = Fields(lines[i]);
      // The extra field is the recording time, which stands second in the text and is missing from
      // the expected rows.
      ASSERT_EQ(fields.size(), c.fields[i].size() + 1);
      EXPECT_EQ(games.Array()[i]["recorded"].String(), fields[1]);
      // The time comes from the real clock, so only its length of 19 characters can be fixed here;
      // the line above checks that text and JSON show the same one.
      EXPECT_EQ(fields[1].size(), std::string("2026-12-16 06:00:00").size()) << fields[1];
      // With the time gone, column k of the text matches c.keys[k]: for Solo's game 3 the fields
      // become 3, 3, 0, 0, 1, 1.
      fields.erase(fields.begin() + 1);
      EXPECT_EQ(fields, c.fields[i]);
      for (std::size_t k = 0; k < c.keys.size(); ++k) {
        const JsonValue& value = games.Array()[i][c.keys[k]];
        // JSON carries the status as a string and the other columns as numbers, which have to be
        // turned into text before they can be compared.
        EXPECT_EQ(c.keys[k] == "status" ? value.String() : std::to_string(value.Number()),
                  fields[k]);
      }
    }
  }
}

TEST_F(CliHistoryTest, ListAndRankInJsonAgreeWithTheText) {
  // The literal is split because a hex escape takes as many hex digits as follow: joined, the
  // final e would be read as part of \xe9.
  const std::string latin1 =
      "Ren\xe9"
      "e";  // bytes 128-255 are stored Latin-1
  Record("Adversarial", {{"2", "Hawk", "3", "40", "100", "9"}, {"1", latin1, "1", "10", "5", "1"}});
  Record("Adversarial", {{"1", "Hawk", "5", "60", "80", "7"},
                         {"3", "Solo", "0", "0", "1", "1"},
                         {"1", "", "1", "1", "1", "1"}});
  // Text and JSON both write the stored Latin-1 as UTF-8.
  const auto same_text = [](const std::string& json, const std::string& field) {
    return json == field;
  };
  const auto list = Run_Command(env_, {"list", "--type", "Adversarial"});
  ASSERT_EQ(list.status, 0) << list.err;
  const JsonValue list_json =
      Parse_Json(Run_Command(env_, {"list", "--type", "Adversarial", "--json"}).out);
  const std::vector<std::string> lines = Lines(list.out);
  const std::vector<JsonValue>& names = list_json["players"].Array();
  // After the names the text has three lines of totals, which JSON holds as separate members. They
  // are therefore found at names.size() and the two indexes after it.
  ASSERT_EQ(lines.size(), names.size() + 3);
  for (std::size_t i = 0; i < names.size(); ++i)
    EXPECT_TRUE(same_text(names[i].String(), lines[i])) << lines[i];
  // The single stored byte e9 must come out as the two bytes c3 a9.
  EXPECT_EQ(names[1].String(),
            "Ren\xc3\xa9"
            "e");
  EXPECT_EQ("Total Players: " + std::to_string(list_json["total_players"].Number()),
            lines[names.size()]);
  EXPECT_EQ("Total Kills: " + std::to_string(list_json["total_kills"].Number()),
            lines[names.size() + 1]);
  EXPECT_EQ("Total Deaths: " + std::to_string(list_json["total_deaths"].Number()),
            lines[names.size() + 2]);

  const auto rank = Run_Command(env_, {"rank", "--type", "Adversarial", "--by", "Kills/Game"});
  ASSERT_EQ(rank.status, 0) << rank.err;
  const JsonValue ranked = Parse_Json(
      Run_Command(env_, {"rank", "--type", "Adversarial", "--by", "Kills/Game", "--json"}).out);
  const std::vector<std::string> rows = Lines(rank.out);
  // The four rows are Hawk, the Latin-1 name, Solo and the record with the empty name.
  ASSERT_EQ(rows.size(), 4u) << "the blank record that Kills/Game keeps is ranked too";
  ASSERT_EQ(ranked.Array().size(), rows.size());
  const char* keys[] = {"rank",   "name",  "skill", "kills",  "kills_per_game",
                        "deaths", "fired", "taken", "hitper", "games"};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // The added tab keeps an empty last column from being dropped by Fields; when the last column
    // has text, the tab adds no field.
    const std::vector<std::string> fields = Fields(rows[i] + "\t");
    ASSERT_EQ(fields.size(), 10u) << rows[i];
    for (std::size_t k = 0; k < 10; ++k) {
      const JsonValue& value = ranked.Array()[i][keys[k]];
      // Columns 1 and 4, name and kills_per_game, are strings in JSON and are compared as they
      // are; the other eight are numbers.
      if (k == 1 || k == 4) {
        EXPECT_TRUE(same_text(value.String(), fields[k])) << keys[k] << " " << fields[k];
      } else {
        EXPECT_EQ(std::to_string(value.Number()), fields[k]) << keys[k];
      }
    }
  }
}

TEST_F(CliHistoryTest, JsonEscapesEveryControlCharacter) {
  Record_Games();
  // The raw output is searched before parsing, so that the escapes themselves are checked: \t, \n,
  // a doubled backslash and escaped quotes, with the accented letters as plain UTF-8.
  const auto json = Run_Command(env_, {"list", "--type", "Adversarial", "--json"});
  EXPECT_NE(json.out.find("\"Tab\\there\\nnew \\\\ \\\"q\\\" \xc3\xa9t\xc3\xa9\""),
            std::string::npos)
      << json.out;
  // The name was recorded second but is listed third, after Hawk and Solo. Parsing has to undo the
  // escapes exactly.
  EXPECT_EQ(Parse_Json(json.out)["players"].Array()[2].String(), Utf8_Of_Latin1(kOdd));
  // An unescaped line feed in the name would break the document into two lines.
  EXPECT_EQ(Lines(json.out).size(), 1u);
}

TEST_F(CliHistoryTest, DryRunPrintsWhatWouldGoAndChangesNothing) {
  Record_Games();
  const std::string before = Read_File("stats.log");
  // Hawk played games 1 and 3, Solo 3 and 4, the odd name only 1. With a maximum of 2 the three of
  // them match, which shows that the limit itself is included.
  const auto result = Run_Command(env_, {"delete-players", "--type", "Adversarial", "--by",
                                         "Games Played", "--max", "2", "--dry-run"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out,
            "Hawk\n" + kOddShown + "\nSolo\n" + "3 records would be removed, 0 kept.\n");
  EXPECT_EQ(Read_File("stats.log"), before);
  EXPECT_FALSE(fs::exists("Tallyhawk.backups"));
}

TEST_F(CliHistoryTest, DeleteBackupsUndoAndRebuild) {
  Record_Games();
  // Recording alone makes no backup, so there is nothing to undo yet. That is a failure with
  // status 1, unlike the usage errors with status 2 at the end of this test.
  auto result = Run_Command(env_, {"undo", "--type", "Adversarial"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "There is no backup of \"stats.log\" to undo: no Adversarial records were deleted, "
            "rebuilt or undone here\n");

  result = Run_Command(env_, {"delete-player", "--type", "Adversarial", "Solo"});
  ASSERT_EQ(result.status, 0) << result.err;
  // This is game 5, recorded after the first backup was made; the undo of that backup below must
  // not lose it.
  Record("Adversarial", {{"1", "Solo", "4", "40", "4", "4"}});
  result = Run_Command(env_, {"delete-file", "--type", "Adversarial", "--yes"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_FALSE(fs::exists("stats.log"));

  result = Run_Command(env_, {"backups", "--type", "Adversarial"});
  ASSERT_EQ(result.status, 0) << result.err;
  std::vector<std::string> lines = Lines(result.out);
  ASSERT_EQ(lines.size(), 2u) << result.out;
  // Backups are numbered from the newest: 1 is the delete-file, 2 the older delete-player.
  EXPECT_EQ(Fields(lines[0])[0], "1");
  EXPECT_EQ(Fields(lines[0])[2], "delete-file");
  EXPECT_EQ(Fields(lines[0])[3], "4") << "the blanked Solo and the Solo recorded since";
  EXPECT_EQ(Fields(lines[1])[2], "delete-player");

  // Going back to backup 2 restores the three records from before Solo was deleted, then merges
  // game 5 again, because it was recorded after that backup.
  result = Run_Command(env_, {"undo", "--type", "Adversarial", "--backup", "2"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.out.find("\"stats.log\" put back as it was before delete-player at "),
            std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find("(3 records); 1 game recorded since merged again.\n"),
            std::string::npos)
      << result.out;
  const std::string undone = Read_File("stats.log");

  // Without --yes the command asks, and the last argument is what it reads as the answer. The
  // prompt ends without a line feed, so the refusal follows on the same line.
  result = Run_Command(env_, {"rebuild", "--type", "Adversarial"}, "n\n");
  EXPECT_EQ(result.out,
            "Replace \"stats.log\" with the merge of every Adversarial game in the history? "
            "[y/N] Nothing was rebuilt.\n");
  EXPECT_EQ(Read_File("stats.log"), undone);
  result = Run_Command(env_, {"rebuild", "--type", "Adversarial"}, "y\n");
  ASSERT_EQ(result.status, 0) << result.err;
  // The four games are 1, 3, 4 and 5; the Cooperative game 2 does not count. They leave records
  // for Hawk, the odd name and Solo.
  EXPECT_NE(result.out.find("\"stats.log\" rebuilt from 4 games: 3 records."), std::string::npos)
      << result.out;
  EXPECT_EQ(Read_File("stats.log"), undone) << "the undo lost no game";

  Record("Adversarial", {{"1", "Hawk", "1", "1", "1", "1"}});
  const std::string before_undo = Read_File("stats.log");
  // The newest backup is now the rebuild's, taken of a file the rebuild left the same. Undoing it
  // and merging the game recorded just above must therefore give back identical bytes.
  ASSERT_EQ(Run_Command(env_, {"undo", "--type", "Adversarial"}).status, 0);
  EXPECT_EQ(Read_File("stats.log"), before_undo) << "a rebuild of an unchanged file undone";

  // Backup numbers start at 1, so zero, a negative number, a word and an empty text are usage
  // errors.
  for (const char* number : {"0", "x", "-1", ""}) {
    EXPECT_EQ(Run_Command(env_, {"undo", "--type", "Adversarial", "--backup", number}).status, 2)
        << number;
  }
  const auto help = Run_Command(env_, {"--help"});
  EXPECT_NE(help.out.find("tallyhawk\nundo --type TYPE' puts it back"), std::string::npos)
      << help.out;
}

#ifndef _WIN32  // /dev/full is POSIX's
// Standard output that cannot be written, as on a full disk: a command whose output is all it
// does fails; a command that changed files says so on standard error but keeps its exit status,
// so that a script does not do again what was done (an undo twice).
TEST_F(CliHistoryTest, OutputThatCannotBeWrittenFailsOnlyWhatOnlyPrints) {
  Record_Games();
  // This game stays unrecorded so that the record case below has something to do.
  Write_File("game/RSResults0.log", Result_Log("Adversarial", {{"1", "Late", "1", "1", "1", "1"}}));
  // The cases run in this order on the same files, and later ones build on earlier ones. The undo
  // takes back the delete-player before it, delete-players with a maximum of 1 then has the odd
  // name and Late to remove, and delete-file comes last so that stats.log is gone at the end.
  const struct {
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {{"list", "--type", "Adversarial"}, 1},
      {{"list", "--type", "Adversarial", "--json"}, 1},
      {{"history", "--type", "Adversarial"}, 1},
      {{"history", "--type", "Adversarial", "Solo"}, 1},
      {{"--help"}, 1},
      {{"undo", "--help"}, 1},
      {{"--version"}, 1},
      {{"delete-players", "--type", "Adversarial", "--by", "Games Played", "--max", "9",
        "--dry-run"},
       1},
      {{"rank", "--type", "Adversarial", "--since", "2000-01-01"},
       1},  // a period's rewrites nothing
      {{"rank", "--type", "Adversarial", "--until=2100-12-31", "--json"}, 1},
      {{"record", "--once", "--game-dir", "game"}, 0},
      {{"rank", "--type", "Adversarial"}, 0},
      {{"report", "--type", "Adversarial", "--out", "page.html"}, 0},
      {{"delete-player", "--type", "Adversarial", "Solo"}, 0},
      {{"backups", "--type", "Adversarial"}, 1},
      {{"undo", "--type", "Adversarial"}, 0},
      {{"delete-players", "--type", "Adversarial", "--by", "Games Played", "--max", "1"}, 0},
      {{"rebuild", "--type", "Adversarial", "--yes"}, 0},
      {{"delete-file", "--type", "Adversarial", "--yes"}, 0},
  };
  for (const auto& c : cases) {
    // The built program is run through a shell, since only a real process can have its standard
    // output sent to /dev/full.
    std::string line = TALLYHAWK_CLI;
    // Quoting keeps arguments with spaces, such as Games Played, in one piece. It holds only while
    // no argument contains a single quote.
    for (const std::string& arg : c.args) line += " '" + arg + "'";
    // Input from /dev/null keeps a question from waiting for an answer, and err.txt is overwritten
    // by each case, so it holds the messages of the current one alone.
    line += " </dev/null >/dev/full 2>err.txt";
    const int status = std::system(line.c_str());
    // system returns a wait status, from which the exit status has to be extracted.
    EXPECT_EQ(WEXITSTATUS(status), c.status) << line;
    const std::string err = Read_File("err.txt");
    EXPECT_NE(err.find("tallyhawk: the output could not be written"), std::string::npos) << err;
    // The added remark must appear exactly when the status is 0, that is, for the commands whose
    // changes stand despite the lost output.
    EXPECT_EQ(err.find("does not undo or fail the command") != std::string::npos, c.status == 0)
        << line << ": " << err;
  }
  EXPECT_FALSE(fs::exists("game/RSResults0.log")) << "recorded";
  EXPECT_TRUE(fs::exists("page.html"));
  EXPECT_FALSE(fs::exists("stats.log")) << "deleted";
}
#endif

// What cannot be read is named on standard error with exit status 1, and the rest still listed;
// a rebuild or undo whose range lacks a game names it and changes nothing unless told to go on
// without it, and then names what it passed over.
TEST_F(CliHistoryTest, UnreadableEntriesAndBackupsAreNamedAndTheRestServes) {
  Record_Games();
  ASSERT_EQ(Run_Command(env_, {"delete-player", "--type", "Adversarial", "Solo"}).status, 0);
  ASSERT_EQ(Run_Command(env_, {"delete-player", "--type", "Adversarial", "Hawk"}).status, 0);
  // File number 1 is the older backup, from deleting Solo. The listing counts from the newest, so
  // the message below calls it backup 2.
  Write_File("Tallyhawk.backups/stats.log.00000001.backup", "damaged");
  auto result = Run_Command(env_, {"backups", "--type", "Adversarial"});
  EXPECT_EQ(result.status, 1);
  ASSERT_EQ(Lines(result.out).size(), 1u) << result.out;
  EXPECT_EQ(Fields(Lines(result.out)[0])[2], "delete-player");
  EXPECT_EQ(result.err, "tallyhawk: backup 2: The backup \"" +
                            env_.Join_Path("Tallyhawk.backups", "stats.log.00000001.backup") +
                            "\" is damaged\n");

  Write_File("Tallyhawk.history/00000002.game", "damaged");  // the Cooperative game
  const std::string entry =
      "\"" + env_.Join_Path("Tallyhawk.history", "00000002.game") + "\" is damaged";
  // The damaged entry is reported under both types, though it was a Cooperative game. Adversarial
  // still lists its three games, and Cooperative has none left.
  for (const char* type : {"Adversarial", "Cooperative"}) {
    result = Run_Command(env_, {"history", "--type", type});
    EXPECT_EQ(result.status, 1) << type;
    EXPECT_EQ(result.err, "tallyhawk: game 2 left out: The history entry " + entry + "\n");
    EXPECT_EQ(Lines(result.out).size(), std::string(type) == "Adversarial" ? 3u : 0u);
  }

  const std::string before = Read_File("stats.log");
  // Game 2 lies between games 1 and 4, so it is a gap in the range and the rebuild refuses, even
  // though the game was of the other type.
  result = Run_Command(env_, {"rebuild", "--type", "Adversarial", "--yes"});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find(entry), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("--allow-missing"), std::string::npos) << result.err;
  EXPECT_EQ(result.err.find("move it away"), std::string::npos) << result.err;
  EXPECT_EQ(Read_File("stats.log"), before);
  // Told to go on, the rebuild merges games 1, 3 and 4. Solo and Hawk, deleted above, come back,
  // which makes three records.
  result = Run_Command(env_, {"rebuild", "--type", "Adversarial", "--yes", "--allow-missing"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.out.find("\"stats.log\" rebuilt from 3 games: 3 records; passed over, missing "
                            "or unreadable: game 2. "),
            std::string::npos)
      << result.out;

  // The oldest entries moved away: the rebuild says where it starts.
  fs::remove("Tallyhawk.history/00000001.game");
  fs::remove("Tallyhawk.history/00000002.game");
  // Entries missing from the start are no gap, so --allow-missing is not needed here. Games 3 and
  // 4 hold only Hawk and Solo; the odd name played in game 1 alone and drops out.
  result = Run_Command(env_, {"rebuild", "--type", "Adversarial", "--yes"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.out.find("rebuilt from 2 games (the history starts at game 3; older games "
                            "were moved away): 2 records."),
            std::string::npos)
      << result.out;

  Record("Adversarial", {{"1", "Late", "1", "1", "1", "1"}});  // game 5
  fs::remove("Tallyhawk.history/00000005.game");
  // The newest backup is the last rebuild's, and the one game recorded since has lost its entry.
  // Undoing would silently drop that game, so the command stops and names it.
  result = Run_Command(env_, {"undo", "--type", "Adversarial"});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("Missing from the history: game 5."), std::string::npos) << result.err;
  result = Run_Command(env_, {"undo", "--type", "Adversarial", "--allow-missing"});
  EXPECT_EQ(result.status, 0) << result.err;
  // Game 5 was the only one to merge again, so the count is 0 once it is passed over.
  EXPECT_NE(result.out.find("0 games recorded since merged again; passed over, missing or "
                            "unreadable: game 5.\n"),
            std::string::npos)
      << result.out;
  for (const char* command : {"undo", "rebuild"}) {
    result = Run_Command(env_, {command, "--help"});
    EXPECT_NE(result.out.find("[--allow-missing]"), std::string::npos) << result.out;
  }
}

// The history and the backups may be symbolic links to folders elsewhere.
TEST_F(CliHistoryTest, HistoryAndBackupsMayBeLinksToFolders) {
  fs::create_directory("elsewhere");
  fs::create_directory("elsewhere/history");
  fs::create_directory("elsewhere/backups");
  std::error_code error;
  // The overload with an error code reports a failure instead of throwing, so the test can be
  // skipped. Once this link has worked, the second one uses the throwing form.
  fs::create_directory_symlink("elsewhere/history", "Tallyhawk.history", error);
  // Windows lets only some users make symbolic links, and Wine none.
  if (error) GTEST_SKIP() << "no symbolic link can be made here: " << error.message();
  fs::create_directory_symlink("elsewhere/backups", "Tallyhawk.backups");
  Record_Games();
  EXPECT_EQ(std::distance(fs::directory_iterator("elsewhere/history"), fs::directory_iterator()), 5)
      << "four games and the hint";
  auto result = Run_Command(env_, {"delete-player", "--type", "Adversarial", "Solo"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_TRUE(fs::exists("elsewhere/backups/stats.log.00000001.backup"));
  result = Run_Command(env_, {"rebuild", "--type", "Adversarial", "--yes"});
  EXPECT_EQ(result.status, 0) << result.err;
  // The commands must write through the links; one that replaced a link with a folder of its own
  // would leave the linked folder behind.
  EXPECT_TRUE(fs::is_symlink("Tallyhawk.history"));
  EXPECT_TRUE(fs::is_symlink("Tallyhawk.backups"));
}

}  // namespace
}  // namespace tallyhawk
