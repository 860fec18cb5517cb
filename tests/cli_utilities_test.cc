// The utilities' commands of tallyhawk, run in process by the program's dispatcher: exit status,
// output, files; and what only the program shows: the lock between processes, -C, a terminal,
// standard streams that fail.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "cli/arguments.h"
#include "cli/output.h"
#include "stats/game_type.h"
#include "stats/stats_lock.h"
#include "tests/support/run_cli.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"
#include "utilities/maintenance.h"
#include "utilities/ranking.h"

namespace tallyhawk {
namespace {

namespace fs = std::filesystem;
using testing::Make_Record;
using testing::Parse_Records;
using testing::Read_File;
using testing::Records_Bytes;
using testing::Run_Cli;
using testing::Run_Command;
using testing::Write_File;

// Starts each test from the same stats.log of four records, one of them blank. They are stored as
// bravo, blank, Zed, Hawk, which is neither alphabetical nor ranked order, so sorting shows in the
// results. No coop_stats.log is written, so Cooperative commands meet a missing file unless a test
// creates one.
class CliUtilitiesTest : public ::testing::Test {
 protected:
  CliUtilitiesTest() {
    // The blank record starts with 9 kills and 9 deaths, so a total that still counted them would
    // differ from the 40 and 7 expected below.
    PlayerRecord blank = Make_Record("Gone", 9, 9, 1, 0);
    Blank_Record(blank);
    // skill: Hawk 3700/3+30 = 1263, bravo 300+25 = 325, Zed 0
    Write_File("stats.log", Records_Bytes({Make_Record("bravo", 3, 0, 2, 50, 10, 2), blank,
                                           Make_Record("Zed", 0, 5, 4, 0),
                                           Make_Record("Hawk", 37, 2, 3, 90, 1234, 56)}));
  }
  // Members are constructed before the constructor's body runs, so the directory exists by the
  // time stats.log is written.
  testing::TempDir dir_;
  Env& env_ = Default_Env();
};

TEST_F(CliUtilitiesTest, List) {
  auto result = Run_Command(env_, {"list", "--type", "Adversarial"});
  EXPECT_EQ(result.status, 0) << result.err;
  // Names come out sorted without regard to case: byte order would put Hawk and Zed before bravo.
  // The totals leave the blank record out: kills 3 + 0 + 37 = 40, deaths 0 + 5 + 2 = 7.
  EXPECT_EQ(result.out, "bravo\nHawk\nZed\nTotal Players: 3\nTotal Kills: 40\nTotal Deaths: 7\n");
  // For list a missing stats file counts as an empty one: zero totals and status 0, where rank and
  // report fail. Reading must not create the file either.
  result = Run_Command(env_, {"list", "--type", "Cooperative"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "Total Players: 0\nTotal Kills: 0\nTotal Deaths: 0\n");
  EXPECT_FALSE(fs::exists("coop_stats.log"));
}

TEST_F(CliUtilitiesTest, RankRewritesTheFileAndPrintsTheTable) {
  auto result = Run_Command(env_, {"rank", "--type", "Adversarial"});
  EXPECT_EQ(result.status, 0) << result.err;
  // The columns include rank, name, skill, kills, kills per game and deaths, and end with games.
  // Skill is 100 * kills / (deaths + 1) plus the ninth column, which is Make_Record's fifth
  // argument divided by games. For Hawk that is 3700 / 3 = 1233 plus 90 / 3 = 30, so 1263; his
  // kills per game are 37 / 3 = 12.33.
  EXPECT_EQ(result.out,
            "1\tHawk\t1263\t37\t12.33\t2\t1234\t56\t30\t3\n"
            "2\tbravo\t325\t3\t1.50\t0\t10\t2\t25\t2\n"
            "3\tZed\t0\t0\t0\t5\t0\t0\t0\t4\n");
  EXPECT_EQ(Parse_Records(Read_File("stats.log")).size(), 3u) << "the blank record is dropped";

  // A new file whose order differs from the ranking, with a nameless record in the middle that has
  // one game and no kills.
  Write_File("stats.log", Records_Bytes({Make_Record("a", 1, 0, 4, 0), Make_Record("", 0, 0, 1, 0),
                                         Make_Record("b", 3, 0, 2, 0)}));
  result = Run_Command(env_, {"rank", "--type", "Adversarial", "--by", "Kills/Game"});
  EXPECT_EQ(result.status, 0) << result.err;
  // b leads with 3 / 2 = 1.50 over a with 1 / 4, printed as .25 with no leading zero, while a
  // plain zero prints as 0. The nameless record takes rank 3, and its empty name still occupies a
  // field between two tabs, so the columns stay aligned.
  EXPECT_EQ(result.out,
            "1\tb\t300\t3\t1.50\t0\t0\t0\t0\t2\n2\ta\t100\t1\t.25\t0\t0\t0\t0\t4\n"
            "3\t\t0\t0\t0\t0\t0\t0\t0\t1\n");
  EXPECT_EQ(Parse_Records(Read_File("stats.log")).size(), 3u) << "Kills/Game keeps blanks";
}

TEST_F(CliUtilitiesTest, RankWithoutStatsFileFails) {
  // Ranking needs an existing file. The error names the file, and the failed run must not leave an
  // empty one behind, which later commands would take for real statistics.
  const auto result = Run_Command(env_, {"rank", "--type", "Cooperative", "--by", "Deaths"});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("coop_stats.log"), std::string::npos) << result.err;
  EXPECT_FALSE(fs::exists("coop_stats.log"));
}

TEST_F(CliUtilitiesTest, Report) {
  // Without --by and --out the page is ranked by Skill Points and goes to Stats_adver.html, the
  // default name for this type.
  auto result = Run_Command(env_, {"report", "--type", "Adversarial", "--comment", "Friday"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "Your HTML File was created successfully.\n");
  const std::string page = Read_File("Stats_adver.html");
  EXPECT_NE(page.find(">Friday<"), std::string::npos);
  EXPECT_NE(page.find(">Skill Points<"), std::string::npos);

  // --by changes the heading of the page as well as its order, and --out replaces the default file
  // name.
  result =
      Run_Command(env_, {"report", "--type", "Adversarial", "--by", "Kills", "--out", "k.html"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_NE(Read_File("k.html").find(">Kills</small>"), std::string::npos);

  result = Run_Command(env_, {"report", "--type", "Cooperative"});
  EXPECT_EQ(result.status, 1);
  // The whole text is compared, so the leading space and the double space are part of the expected
  // message.
  EXPECT_EQ(result.err, " .log file not found.  HTML file was NOT created.\n");
  EXPECT_FALSE(fs::exists("Stats_coop.html"));

  // An empty file name is well-formed usage that the command itself refuses, hence status 1 and
  // not the 2 of a usage error.
  result = Run_Command(env_, {"report", "--type", "Adversarial", "--out", ""});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "The HTML file needs a name; nothing was written.\n");
}

TEST_F(CliUtilitiesTest, DeletePlayer) {
  auto result = Run_Command(env_, {"delete-player", "--type", "Adversarial", "Hawk"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "\"Hawk\": 1 record blanked.\n");
  // Once blanked, Hawk disappears from the names and from the totals: 40 - 37 = 3 kills and 7 - 2
  // = 5 deaths.
  EXPECT_EQ(Run_Command(env_, {"list", "--type", "Adversarial"}).out,
            "bravo\nZed\nTotal Players: 2\nTotal Kills: 3\nTotal Deaths: 5\n");
  // A name that no record carries is reported but is not a failure: the status stays 0.
  result = Run_Command(env_, {"delete-player", "--type", "Adversarial", "hawk"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "No Adversarial record is named \"hawk\"; nothing changed.\n");
}

TEST_F(CliUtilitiesTest, DeletePlayers) {
  // --max is inclusive. bravo with exactly 2 games goes, and so does the blank record, which
  // counts among the removed; Zed with 4 games and Hawk with 3 stay.
  auto result = Run_Command(
      env_, {"delete-players", "--type", "Adversarial", "--by", "Games Played", "--max", "2"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "2 records removed, 2 kept.\n");
  EXPECT_EQ(Parse_Records(Read_File("stats.log")).size(), 2u);

  const std::string before = Read_File("stats.log");
  // The text of --max is converted by the command and not by the argument parser, so a bad number
  // gives status 1. It must be rejected before the file is rewritten, which the comparison of the
  // bytes before and after checks.
  result = Run_Command(
      env_, {"delete-players", "--type", "Adversarial", "--by", "Skill Points", "--max", "abc"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "'abc' is not a valid integer value\n");
  EXPECT_EQ(Read_File("stats.log"), before);
}

TEST_F(CliUtilitiesTest, DeleteFileAsksUnlessYes) {
  // The question ends in a space without a line break, and the answer on standard input is not
  // echoed, so the next message follows directly on the same line.
  const std::string question =
      "Are you sure you want to delete your Adversarial Stats file? [y/N] ";
  // Anything but a clear yes keeps the file: end of input, a refusal, or a word that merely begins
  // with "yes". Declining is a normal outcome with status 0.
  for (const char* answer : {"", "n\n", "no\n", "yess\n"}) {
    const auto result = Run_Command(env_, {"delete-file", "--type", "Adversarial"}, answer);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(result.out.starts_with(question)) << result.out;
    EXPECT_TRUE(result.out.ends_with("Nothing was deleted.\n")) << result.out;
    EXPECT_TRUE(fs::exists("stats.log")) << answer;
  }
  auto result = Run_Command(env_, {"delete-file", "--type", "Adversarial"}, "Y\n");
  EXPECT_EQ(result.out, question + "Your Adversarial Stats file has been deleted.\n");
  EXPECT_FALSE(fs::exists("stats.log"));

  // An empty stats file can be deleted too. With --yes the output is compared whole, which shows
  // that no question was printed.
  Write_File("coop_stats.log", "");
  result = Run_Command(env_, {"delete-file", "--type", "Cooperative", "--yes"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "Your Cooperative Stats file has been deleted.\n");
  EXPECT_FALSE(fs::exists("coop_stats.log"));
  // The file is already gone now; deleting it again changes nothing and still succeeds.
  result = Run_Command(env_, {"delete-file", "--type", "Cooperative", "--yes"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "There is no Cooperative Stats file; nothing was deleted.\n");
}

// The list is read under the lock that a recorder pass or a rewrite holds, so it never sees a
// game half merged.
TEST_F(CliUtilitiesTest, ListWaitsForTheLock) {
  // The optional lets the test drop the lock halfway by calling reset(), without ending the scope.
  // The list command runs as a process of its own, so this exercises the lock between processes.
  std::optional<StatsLock> lock(std::in_place, Default_Env());
  testing::CliProcess list({"list", "--type", "Adversarial"});
  // Here the wait is meant to run out: any output within 300 ms means the list was read in spite
  // of the lock.
  EXPECT_FALSE(
      testing::Wait_Until([&] { return !list.Out().empty(); }, std::chrono::milliseconds(300)))
      << "listed while the lock was held";
  // Releasing the lock is what lets the waiting process go on. The check that follows looks for
  // the last line of the list, so output that has only partly arrived does not satisfy it.
  lock.reset();
  EXPECT_TRUE(testing::Wait_Until([&] { return list.Out().ends_with("Total Deaths: 7\n"); },
                                  std::chrono::seconds(30)))
      << list.Out() << list.Err();
}

TEST_F(CliUtilitiesTest, WorksInTheDirectoryOfMinusC) {
  fs::create_directory("elsewhere");
  // Moving the file leaves no stats.log in the starting directory, so a run that ignored -C would
  // fail. Three records afterwards instead of four show that the file in elsewhere was really
  // rewritten, as ranking by skill drops the blank one.
  fs::rename("stats.log", "elsewhere/stats.log");
  const auto result = Run_Cli({"-C", "elsewhere", "rank", "--type", "Adversarial"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(Parse_Records(Read_File("elsewhere/stats.log")).size(), 3u);
}

// The program itself: what the dispatcher returns and prints becomes the process's exit status
// and standard streams, standard input answers the question, and names beyond ASCII arrive and
// leave byte for byte (Windows hands the program a wide command line).
TEST_F(CliUtilitiesTest, TheProgramPassesOnStatusStreamsAndInput) {
  // The cases run in order on one stats.log. delete-file has to stay last, because it removes the
  // file that the cases before it read.
  const struct {
    std::vector<std::string> args;
    std::string input;
    int status;
    std::string out, err;
  } cases[] = {
      {{"list", "--type", "Adversarial"},
       "",
       0,
       "bravo\nHawk\nZed\nTotal Players: 3\nTotal Kills: 40\nTotal Deaths: 7\n",
       ""},
      {{"delete-players", "--type", "Adversarial", "--by", "Skill Points", "--max", "abc"},
       "",
       1,
       "",
       "'abc' is not a valid integer value\n"},
      {{"report", "--type", "Adversarial", "--out", "Stäts.html"},
       "",
       0,
       "Your HTML File was created successfully.\n",
       ""},
      {{"delete-player", "--type", "Adversarial", "Zéd"},
       "",
       0,
       "No Adversarial record is named \"Zéd\"; nothing changed.\n",
       ""},
      {{"frobnicate"},
       "",
       2,
       "",
       "tallyhawk: unknown command 'frobnicate'\nTry 'tallyhawk --help'.\n"},
      {{"delete-file", "--type", "Adversarial"},
       "y\n",
       0,
       "Are you sure you want to delete your Adversarial Stats file? [y/N] Your Adversarial Stats "
       "file has been deleted.\n",
       ""},
  };
  for (const auto& c : cases) {
    const auto result = Run_Cli(c.args, c.input);
    EXPECT_EQ(result.status, c.status) << c.args[0];
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
  }
  // A path built from a u8 literal is read as UTF-8 on every platform, whereas a narrow string
  // would depend on the code page on Windows.
  EXPECT_TRUE(fs::exists(fs::path(u8"Stäts.html")));
  EXPECT_FALSE(fs::exists("stats.log"));
}

// A name from the game may hold any byte: list and rank escape control characters and the
// backslash, so that one record is one line and its fields stay apart; bytes 128-255 are
// written in UTF-8. delete-player finds the record by the name as it was printed.
TEST_F(CliUtilitiesTest, ListAndRankEscapeControlCharactersInNames) {
  // The name with a zero byte is built with an explicit length, since a plain literal would end at
  // that byte. The name holding a backslash followed by n must print with the backslash doubled,
  // or it would look the same as a line break.
  const struct {
    std::string name;
    std::string shown;
  } cases[] = {
      {"a\tb", "a\\tb"},
      {"x\nTotal Players: 999", "x\\nTotal Players: 999"},
      {"c\rd", "c\\rd"},
      {std::string("e\0f", 3), "e\\x00f"},
      {"g\x01\x1F\x7F", "g\\x01\\x1F\\x7F"},
      {"back\\slash \\n", "back\\\\slash \\\\n"},
      {"\xC9lite \xFF", "\xC3\x89lite \xC3\xBF"},
      {"plain name", "plain name"},
  };
  for (const auto& c : cases) {
    Write_File("stats.log", Records_Bytes({Make_Record(c.name, 5, 1, 1, 40)}));
    auto result = Run_Command(env_, {"list", "--type", "Adversarial"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, c.shown + "\nTotal Players: 1\nTotal Kills: 5\nTotal Deaths: 1\n");
    result = Run_Command(env_, {"rank", "--type", "Adversarial"});
    EXPECT_EQ(result.status, 0) << result.err;
    // The skill is 500 / (1 + 1) + 40 / 1 = 290. One exact line shows that the tab or line break
    // in a name adds neither a field nor a row.
    EXPECT_EQ(result.out, "1\t" + c.shown + "\t290\t5\t5.00\t1\t0\t0\t40\t1\n");
    // The printed form is handed back as the argument. It matches the record only if delete-player
    // undoes the escapes and the UTF-8 that list and rank applied.
    result = Run_Command(env_, {"delete-player", "--type", "Adversarial", c.shown});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "\"" + c.shown + "\": 1 record blanked.\n");
  }
}

// COMMAND --help says what the command does and lists every valid text of the placeholders it
// takes, from the tables the commands use, and no others.
TEST_F(CliUtilitiesTest, CommandHelpListsTheValidTexts) {
  // Looks for the heading at the start of a line, followed directly by every entry of the table in
  // table order. A missing, reordered or reworded entry breaks the match. The entries parameter is
  // generic because the three tables are passed to the same lambda.
  const auto listed = [](const std::string& help, const std::string& heading, auto entries) {
    std::string block = "\n" + heading + ":\n";
    for (const auto& entry : entries) block += "  " + std::string(entry.text) + "\n";
    return help.find(block) != std::string::npos;
  };
  const struct {
    std::string command;
    bool type, key, criterion;
  } cases[] = {
      {"record", false, false, false},       {"list", true, false, false},
      {"rank", true, true, false},           {"report", true, true, false},
      {"delete-player", true, false, false}, {"delete-players", true, false, true},
      {"delete-file", true, false, false},
  };
  for (const auto& c : cases) {
    const auto result = Run_Command(env_, {c.command, "--help"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(result.out.starts_with("usage: tallyhawk [-C DIR] " + c.command)) << result.out;
    // Comparing with the flag checks both directions: the block must be there for a command that
    // takes the placeholder and absent for one that does not.
    EXPECT_EQ(listed(result.out, "TYPE, one of", kGameTypes), c.type) << result.out;
    EXPECT_EQ(listed(result.out, "KEY, one of (default: Skill Points)", kRankKeys), c.key)
        << result.out;
    EXPECT_EQ(listed(result.out, "CRITERION, one of", kDeleteCriteria), c.criterion) << result.out;
  }
  EXPECT_NE(Run_Command(env_, {"list", "--help"}).out.find("\\xHH"), std::string::npos)
      << "the escaping of names is documented";
}

// report --top N: a page of the best N players; blank records, which get no row, do not count.
TEST_F(CliUtilitiesTest, ReportTopKeepsTheBestRows) {
  // In the Kills/Game case with 3 rows the ranking is Hawk, bravo, Gone, Zed. Counting Gone as a
  // row would stop the page before Zed, so Zed's presence shows that blanks are skipped without
  // using up the limit. A limit above the number of players, such as 1000, just shows them all.
  const struct {
    std::string by, top;
    std::vector<std::string> rows, left_out;
  } cases[] = {
      {"Skill Points", "2", {"Hawk", "bravo"}, {"Zed"}},
      {"Skill Points", "1", {"Hawk"}, {"bravo", "Zed"}},
      {"Skill Points", "3", {"Hawk", "bravo", "Zed"}, {}},
      {"Skill Points", "1000", {"Hawk", "bravo", "Zed"}, {}},
      // Kills/Game keeps the blank record "Gone", ranked between bravo and Zed.
      {"Kills/Game", "3", {"Hawk", "bravo", "Zed"}, {}},
      {"Kills/Game", "2", {"Hawk", "bravo"}, {"Zed"}},
  };
  const std::string unranked = Read_File("stats.log");
  for (const auto& c : cases) {
    // report also rewrites stats.log in ranked order, so each case gets the original bytes back;
    // otherwise it would start from the previous case's result.
    Write_File("stats.log", unranked);
    const auto result = Run_Command(env_, {"report", "--type", "Adversarial", "--by", c.by, "--top",
                                           c.top, "--out", "top.html"});
    EXPECT_EQ(result.status, 0) << result.err;
    const std::string page = Read_File("top.html");
    // The closing cell tag is part of the search, so a name counts only as the end of a table cell
    // and not where it appears elsewhere on the page.
    for (const std::string& name : c.rows)
      EXPECT_NE(page.find(">" + name + "</td>"), std::string::npos) << c.by << c.top << name;
    for (const std::string& name : c.left_out)
      EXPECT_EQ(page.find(">" + name + "</td>"), std::string::npos) << c.by << c.top << name;
  }
  // The last case ranked by Kills/Game, which keeps blanks, with a limit of 2. All four records
  // remain, so --top limits the page and never the file.
  EXPECT_EQ(Parse_Records(Read_File("stats.log")).size(), 4u)
      << "the whole file is ranked, blank record included";

  // Zero, a sign, trailing letters, an empty text and a number too large for 32 bits are all usage
  // errors, found before any work is done. The runs above wrote to top.html, so the absence of
  // Stats_adver.html at the end shows that these wrote no page.
  for (const char* top : {"0", "-1", "x", "2x", "", "99999999999"}) {
    const auto result = Run_Command(env_, {"report", "--type", "Adversarial", "--top", top});
    EXPECT_EQ(result.status, 2) << top;
    EXPECT_NE(result.err.find("--top needs a whole number of players"), std::string::npos)
        << result.err;
  }
  EXPECT_FALSE(fs::exists("Stats_adver.html"));
}

#ifndef _WIN32  // a terminal made by `script` is POSIX's
// Progress shows on standard error only when it is a terminal; in a pipe it stays quiet.
TEST_F(CliUtilitiesTest, ProgressShowsOnlyOnATerminal) {
  // Each command runs twice on the same file, first through pipes and then on a terminal. By the
  // time delete-players runs, rank has dropped the blank record, and --max 0 removes none of the
  // others, so its second run still has records to process.
  const std::vector<std::vector<std::string>> commands = {
      {"rank", "--type", "Adversarial"},
      {"report", "--type", "Adversarial", "--top", "1"},
      {"delete-players", "--type", "Adversarial", "--by", "Games Played", "--max", "0"},
  };
  for (const auto& args : commands) {
    EXPECT_EQ(Run_Cli(args).err, "") << args[0];

    // Under `script`, standard output and error are a terminal, captured in its output.
    std::string line = "script -qec '" + std::string(TALLYHAWK_CLI);
    // Double quotes keep arguments with a space, such as Games Played, in one piece within the
    // single-quoted command. The arguments used here contain no quotes of their own.
    for (const std::string& arg : args) line += " \"" + arg + "\"";
    line += "' /dev/null";
    FILE* terminal = ::popen(line.c_str(), "r");
    ASSERT_NE(terminal, nullptr);
    std::string shown;
    char buffer[4096];
    // Reads to the end of the output before pclose; a program still writing into a full pipe would
    // otherwise block.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, terminal)) > 0;)
      shown.append(buffer, n);
    // The -e option makes script return the command's own exit status, so 0 here means that the
    // command succeeded as well as script.
    EXPECT_EQ(::pclose(terminal), 0) << shown;
    EXPECT_NE(shown.find("\"stats.log\": 100%"), std::string::npos) << args[0] << ": " << shown;
    // Carriage return followed by the erase-to-end-of-line sequence clears the progress text, so
    // that it does not stay in front of what is printed next.
    EXPECT_NE(shown.find("\r\033[K"), std::string::npos) << "the line is erased: " << shown;
  }
}

#endif

TEST_F(CliUtilitiesTest, UsageErrorsExitTwoAndListTheValidTexts) {
  const std::string before = Read_File("stats.log");
  // Types and keys must match exactly: a lower-case first letter or a trailing space is refused.
  // Kills is a valid key for rank but not a criterion for delete-players, so the message there
  // lists that command's own texts.
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"list"}, "missing --type TYPE"},
      {{"list", "--type", "adversarial"}, "\"Adversarial\", \"Cooperative\""},
      {{"list", "--type", "Adversarial", "extra"}, "unexpected argument 'extra'"},
      {{"rank", "--type", "Adversarial", "--by", "Skill"},
       "\"Skill Points\", \"Kills\", \"Deaths\""},
      {{"report", "--type", "Adversarial", "--by", "kills"}, "\"Kills/Game\""},
      {{"delete-player", "--type", "Adversarial"}, "missing NAME"},
      {{"delete-players", "--type", "Adversarial", "--max", "1"}, "missing --by CRITERION"},
      {{"delete-players", "--type", "Adversarial", "--by", "Kills", "--max", "1"},
       "\"Games Played\", \"Skill Points\""},
      {{"delete-players", "--type", "Adversarial", "--by", "Skill Points"}, "missing --max N"},
      {{"delete-file", "--type", "Cooperative ", "--yes"}, "\"Adversarial\", \"Cooperative\""},
      {{"delete-player", "--type", "Adversarial", "\xCE\xA9mega"}, "U+03A9"},
      {{"history", "--type", "Adversarial", "a\\q"}, "a backslash that starts no escape"},
  };
  for (const auto& c : cases) {
    const auto result = Run_Command(env_, c.args);
    EXPECT_EQ(result.status, 2) << c.args[0] << ": " << result.err;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
  }
  // A usage error must be found before the file is touched, even for the commands that would
  // rewrite or delete it.
  EXPECT_EQ(Read_File("stats.log"), before);
}

// Every byte comes back from the text that prints it, alone and among the others.
TEST(NameTextTest, EveryByteComesBackFromItsText) {
  std::string every_byte;
  // The counter is an int because a char could not reach 256 and the loop would not end. The
  // counted string constructor below keeps byte 0 as a character of the name.
  for (int byte = 0; byte < 256; ++byte) {
    const std::string name(1, static_cast<char>(byte));
    EXPECT_EQ(cli::Name_Argument(cli::Name_Text(name)), name) << byte;
    every_byte += name;
  }
  // All bytes in a row also check the seams: the text of one byte must not merge with that of the
  // next and be read back as something else.
  EXPECT_EQ(cli::Name_Argument(cli::Name_Text(every_byte)), every_byte);
}

// A NAME word: UTF-8 read back to Latin-1, a word that is not UTF-8 taken as the Latin-1 bytes
// it is, then the escapes (hex digits in either case); anything else is a usage error.
TEST(NameTextTest, NameArguments) {
  // An empty error means that the word is accepted and must yield name; otherwise error is a
  // fragment of the expected message. Escapes are read once from left to right: a doubled
  // backslash followed by x41 gives one backslash and the plain text x41, not the letter A.
  const struct {
    std::string word, name, error;
  } cases[] = {
      {"Hawk", "Hawk", ""},
      {"", "", ""},
      {"Ren\xC3\xA9", "Ren\xE9", ""},
      {"Ren\xE9", "Ren\xE9", ""},            // not UTF-8
      {"\xC0\x80", "\xC0\x80", ""},          // overlong: not UTF-8
      {"\xED\xA0\x80", "\xED\xA0\x80", ""},  // a surrogate: not UTF-8
      {"a\\tb\\nc\\rd", "a\tb\nc\rd", ""},
      {"\\x00\\x7f\\xFF\\xe9", std::string("\0\x7F\xFF\xE9", 4), ""},
      {"back\\\\slash \\\\x41", "back\\slash \\x41", ""},
      {"\xCE\xA9mega", "", "holds U+03A9, which is not a Latin-1 character"},
      {"\xF0\x9F\x98\x80", "", "holds U+1F600"},
      {"a\\q", "", "starts no escape"},
      {"end\\", "", "starts no escape"},
      {"\\x4", "", "starts no escape"},
      {"\\xG1", "", "starts no escape"},
  };
  for (const auto& c : cases) {
    try {
      // If Name_Argument throws, control leaves for the handler and the next check is skipped.
      // That check therefore sees only accepted words and fails for one that should have been
      // refused.
      EXPECT_EQ(cli::Name_Argument(c.word), c.name) << c.word;
      EXPECT_EQ(c.error, "") << c.word << " was accepted";
    } catch (const cli::UsageError& error) {
      // Needed besides the search below: an empty fragment is found in any message, so a valid
      // word that was wrongly refused would otherwise pass.
      EXPECT_NE(c.error, "") << c.word << ": " << error.what();
      EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace tallyhawk
