// Bad input, end to end through tallyhawk's dispatcher: every row is a damaged, hostile or
// impossible input. Each gives a clear message and an exit status, crashes nothing, and loses
// nothing: the stats file and the result log are where and what they were, or the game is
// recorded. Rows run in process, but as a program of their own where they need one: another
// user, a file size limit, or a FIFO whose open could block for ever.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <climits>
#include <functional>
#include <memory>

#include "stats/player_record.h"
#include "tests/support/result_log.h"
#include "tests/support/run_cli.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"

namespace tallyhawk {
namespace {

namespace fs = std::filesystem;
using testing::CliOptions;
using testing::Make_Record;
using testing::Read_File;
using testing::Records_Bytes;
using testing::Result_Log;
using testing::Write_File;

const std::string kGame = "game";
const std::string kLog = "game/RSResults0.log";

std::string Stats_Of(std::vector<PlayerRecord> records) { return Records_Bytes(records); }

std::string Three_Players() {
  return Stats_Of({Make_Record("Hawkeye", 10, 4, 3, 120), Make_Record("Nomad", 3, 0, 1, 25),
                   Make_Record("Vixen", 0, 2, 2, 20)});
}

std::string One_Player_Log(const std::string& name = "Hawkeye", const std::string& kills = "2") {
  return Result_Log("Adversarial", {{"2", name, kills, "30", "50", "5"}});
}

std::vector<std::string> Game_Files() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(kGame)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// The only file in the game directory is a kept-aside log holding exactly `content`.
void Expect_Log_Kept_Aside(const std::string& content) {
  const auto files = Game_Files();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].rfind("RSResults0-failed-", 0), 0u) << files[0];
  EXPECT_EQ(Read_File(kGame + "/" + files[0]), content);
}

// Makes a file look written long ago: a log cut short is then no longer waited for.
void Age(const std::string& path) {
  const timeval long_ago[2] = {{1000000000, 0}, {1000000000, 0}};
  ::utimes(path.c_str(), long_ago);
}

// One row of the table: setup makes the files, args are run under options, then status, message
// and check are tested in that order. Rows are filled by position, so a new field belongs at the
// end with a default, as may_block has.
struct BadInput {
  std::string what;
  std::function<void()> setup;  // runs in a fresh working directory holding an empty "game"
  std::vector<std::string> args;
  CliOptions options;
  int status;
  const char* message;          // part of what the program prints on standard error
  std::function<void()> check;  // nothing lost
  bool may_block = false;       // a program that hangs on it must not stop the tests
};

// Built from kGame when the program starts, so it has to stay below kGame in this file.
const std::string kRecord[] = {"record", "--once", "--game-dir", kGame};

// Root passes over permission bits, so the rows that rest on chmod run the program as a user whom
// the bits bind.
CliOptions Unprivileged() {
  CliOptions options;
  options.unprivileged = true;
  return options;
}

// A full disk is imitated by a limit on file size: a write past it fails with "File too large" as
// the reason.
CliOptions Disk_Of(long bytes) {
  CliOptions options;
  options.file_size_limit = bytes;
  return options;
}

std::vector<std::string> Record_Args() { return {std::begin(kRecord), std::end(kRecord)}; }

mode_t Mode_Of(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  // The mask drops the file type and keeps the permission bits. When stat fails, st is still zero,
  // and the result 0 matches no mode expected here.
  return st.st_mode & 07777;
}

// A FIFO under each name the programs open, for each program that opens it: the open must not
// wait for a writer, and the program says what is wrong. A setting file that cannot be read
// counts as none.
std::vector<BadInput> Fifo_Rows() {
  // Status and message default to the common refusal. Only the setting file's row has its own,
  // since there the program goes on as if it had no setting and then misses a game directory.
  const struct {
    const char* name;
    std::vector<std::string> args;
    int status = 1;
    const char* message = "not a regular file";
  } cases[] = {
      {"stats.log", {"list", "--type", "Adversarial"}},
      {"stats.log", {"rank", "--type", "Adversarial"}},
      {"stats.log", {"report", "--type", "Adversarial"}},
      {"stats.log",
       {"delete-players", "--type", "Adversarial", "--by", "Games Played", "--max", "1"}},
      {"stats.log", Record_Args()},
      {"coop_stats.log", {"list", "--type", "Cooperative"}},
      {"Tallyhawk.journal", {"list", "--type", "Adversarial"}},
      {"Tallyhawk.journal", {"rank", "--type", "Adversarial"}},
      {"Tallyhawk.journal", Record_Args()},
      {"Tallyhawk.inf", {"record", "--once"}, 2, "no game directory"},
  };
  std::vector<BadInput> rows;
  for (const auto& c : cases) {
    // The lambdas run after this function has returned, so they hold their own copy of the name.
    const std::string name = c.name;
    rows.push_back({"FIFO named " + name + ": " + c.args[0],
                    [name] {
                      // Where the FIFO has another name, a good stats.log stands beside it, so the
                      // check can tell that the refused action left the records alone.
                      if (name != "stats.log") Write_File("stats.log", Three_Players());
                      ::mkfifo(name.c_str(), 0666);
                      Write_File(kLog, One_Player_Log());
                    },
                    c.args,
                    {},
                    c.status,
                    c.message,
                    [name] {
                      // Only the type is looked at: opening the FIFO to read it would make the
                      // test itself wait for a writer.
                      EXPECT_TRUE(fs::is_fifo(name));
                      if (name != "stats.log") {
                        EXPECT_EQ(Read_File("stats.log"), Three_Players());
                      }
                    },
                    true});
  }
  return rows;
}

// Builds the table: rows written out singly, then groups that run several actions on one setup,
// more single rows, and the FIFO rows last. No setup or check runs before this function has
// returned, so the lambdas capture by value; a reference to a local would dangle.
std::vector<BadInput> Rows() {
  // A record takes 96 bytes, so the cut at 2 * 96 + 50 = 242 leaves two whole records and 50 bytes
  // of the third.
  const std::string truncated = Three_Players().substr(0, 2 * 96 + 50);
  PlayerRecord minus_one = Make_Record("Broken", 5, 0, 1, 10);
  minus_one.set_deaths(-1);
  PlayerRecord games_zero = Make_Record("NoGames", 5, 0, 1, 10);
  games_zero.set_games(0);
  PlayerRecord huge = Make_Record("Huge", INT_MAX, 0, 1, 10);
  PlayerRecord long_name = Make_Record(std::string(50, 'L'), 1, 0, 1, 10);
  // Byte 0 is the length of the name; 255 claims far more than the 50 characters the field holds.
  long_name.bytes()[0] = 255;
  std::string random_bytes(4000, '\0');
  std::uint32_t seed = 7;
  // The fixed seed gives the same bytes on every run, so a failure can be repeated. The unsigned
  // seed wraps at 32 bits: from 7 the first step gives 3429651764, and the shift and cast keep
  // bits 16 to 23 of it, 0x6C.
  for (char& c : random_bytes) c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
  // The length 3 keeps the NUL from ending the text, and the literal is split because "\02" would
  // be read as one octal escape. The program is expected to print the NUL as "?".
  std::string nul_log = One_Player_Log("Hawkeye", std::string("1\0"
                                                              "2",
                                                              3));
  // 100 << 20 is 104857600 characters, of which the record can keep 50.
  const std::string hundred_mb_name(100u << 20, 'N');

  const auto stats_unchanged = [](std::string expected) {
    return [expected] { EXPECT_EQ(Read_File("stats.log"), expected); };
  };
  // A claimed log is expected where the stats file stops the merge and the log itself is good; a
  // log that cannot be understood goes to Expect_Log_Kept_Aside instead. The middle of the name is
  // left open, so only its two ends are tested.
  const auto log_left_claimed = [](std::string content) {  // waiting in the queue
    return [content] {
      const auto files = Game_Files();
      ASSERT_EQ(files.size(), 1u);
      EXPECT_TRUE(files[0].starts_with("RSResults0-") && files[0].ends_with(".claimed"))
          << files[0];
      EXPECT_EQ(Read_File(kGame + "/" + files[0]), content);
    };
  };

  std::vector<BadInput> rows = {
      {"truncated stats file: list",
       [=] { Write_File("stats.log", truncated); },
       {"list", "--type", "Adversarial"},
       {},
       1,
       "stats.log",
       stats_unchanged(truncated)},
      {"truncated stats file: rank",
       [=] { Write_File("stats.log", truncated); },
       {"rank", "--type", "Adversarial"},
       {},
       1,
       "stats.log",
       stats_unchanged(truncated)},
      {"truncated stats file: record",
       [=] {
         Write_File("stats.log", truncated);
         Write_File(kLog, One_Player_Log());
       },
       Record_Args(),
       {},
       1,
       "stats.log",
       [=] {
         stats_unchanged(truncated)();
         log_left_claimed(One_Player_Log())();
       }},
      {"deaths -1: rank",
       [=] { Write_File("stats.log", Stats_Of({minus_one})); },
       {"rank", "--type", "Adversarial"},
       {},
       1,
       "Division by zero",
       stats_unchanged(Stats_Of({minus_one}))},
      {"deaths -1 reached by a merge",
       [=] {
         Write_File("stats.log", Stats_Of({minus_one}));
         Write_File(kLog, Result_Log("Adversarial", {{"1", "Broken", "1", "1", "1", "1"}}));
       },
       Record_Args(),
       {},
       1,
       "Division by zero in \"stats.log\" for the player \"Broken\"",
       [=] {
         stats_unchanged(Stats_Of({minus_one}))();
         log_left_claimed(Result_Log("Adversarial", {{"1", "Broken", "1", "1", "1", "1"}}))();
       }},
      {"games 0 and kills INT_MAX rank by every key",
       [=] {
         Write_File("stats.log", Stats_Of({games_zero, huge}));
       },
       {"rank", "--type", "Adversarial", "--by", "Kills/Game"},
       {},
       0,
       "",
       [] {
         // Ranking may reorder the records, so the file is not compared byte for byte: its size
         // and the two names show that neither record was lost. NoGames has 0 games under the key
         // Kills/Game, and that must not fail the ranking.
         const std::string ranked = Read_File("stats.log");
         EXPECT_EQ(ranked.size(), 2u * 96);
         EXPECT_NE(ranked.find("NoGames"), std::string::npos);
         EXPECT_NE(ranked.find("Huge"), std::string::npos);
       }},
      {"name length byte 255 is read as 50 characters",
       [=] { Write_File("stats.log", Stats_Of({long_name})); },
       {"list", "--type", "Adversarial"},
       {},
       0,
       "",
       stats_unchanged(Stats_Of({long_name}))},
      {"log of random bytes, written long ago",
       [=] {
         Write_File(kLog, random_bytes);
         Age(kLog);
       },
       Record_Args(),
       {},
       1,
       "is not a game type",
       [=] {
         EXPECT_FALSE(fs::exists("stats.log"));
         Expect_Log_Kept_Aside(random_bytes);
       }},
      {"log with NUL bytes in a number",
       [=] { Write_File(kLog, nul_log); },
       Record_Args(),
       {},
       1,
       "'1?2' is not a valid integer value",
       [=] {
         EXPECT_FALSE(fs::exists("stats.log"));
         Expect_Log_Kept_Aside(nul_log);
       }},
      {"100 MB log (one huge name line)",
       [=] { Write_File(kLog, One_Player_Log(hundred_mb_name)); },
       Record_Args(),
       {},
       0,
       "",
       [] {
         // The player takes one record of 96 bytes with the name cut to 50 characters, and a log
         // that was recorded is gone from the game directory.
         EXPECT_EQ(fs::file_size("stats.log"), 96u);
         EXPECT_NE(Read_File("stats.log").find(std::string(50, 'N')), std::string::npos);
         EXPECT_TRUE(Game_Files().empty());
       }},
      {"read-only stats file",
       [=] {
         // The game directory is open to the other user, so the log can be claimed and the refusal
         // comes from stats.log alone.
         Write_File("stats.log", Three_Players());
         ::chmod("stats.log", 0444);
         ::chmod(kGame.c_str(), 0777);
         Write_File(kLog, One_Player_Log());
         Age(kLog);  // another user's log: whether it is open cannot be told
       },
       Record_Args(), Unprivileged(), 1, "stats.log",
       [=] {
         stats_unchanged(Three_Players())();
         log_left_claimed(One_Player_Log())();
       }},
      {"read-only game directory: the log cannot be claimed",
       [=] {
         // Giving the log its claimed name takes write permission on the directory, not on the
         // log. Without it the log has to stay under its first name, and nothing may be merged.
         Write_File(kLog, One_Player_Log());
         Age(kLog);  // another user's log: whether it is open cannot be told
         ::chmod(kGame.c_str(), 0555);
       },
       Record_Args(), Unprivileged(), 1, "nothing was merged",
       [=] {
         EXPECT_FALSE(fs::exists("stats.log"));
         EXPECT_EQ(Read_File(kLog), One_Player_Log());
       }},
      {"RSResults0.log is a directory",
       [] { fs::create_directory(kLog); },
       Record_Args(),
       {},
       1,
       "not a regular file",
       [] { EXPECT_TRUE(fs::is_directory(kLog)); }},
      {"RSResults0.log is a link out of the game directory",
       [=] {
         Write_File("outside.log", One_Player_Log());
         // The target is made absolute because a relative one would be looked up from the link's
         // own directory, as game/outside.log.
         fs::create_symlink(fs::absolute("outside.log"), kLog);
       },
       Record_Args(),
       {},
       1,
       "not a regular file",
       [=] {
         EXPECT_TRUE(fs::is_symlink(kLog));
         EXPECT_EQ(Read_File("outside.log"), One_Player_Log());
         EXPECT_FALSE(fs::exists("stats.log"));
       }},
      {"full disk during a ranking",
       [=] {
         // 40 records of 96 bytes make 3840, well over the limit of 1000, so a full copy cannot be
         // written. The limit is on the program under test, not on this setup.
         Write_File("stats.log",
                    Stats_Of(std::vector<PlayerRecord>(40, Make_Record("P", 1, 0, 1, 1))));
       },
       {"rank", "--type", "Adversarial"},
       Disk_Of(1000),
       1,
       "File too large",
       stats_unchanged(Stats_Of(std::vector<PlayerRecord>(40, Make_Record("P", 1, 0, 1, 1))))},
      {"full disk during Delete Players",
       [=] {
         Write_File("stats.log",
                    Stats_Of(std::vector<PlayerRecord>(40, Make_Record("P", 1, 0, 1, 1))));
       },
       {"delete-players", "--type", "Adversarial", "--by", "Games Played", "--max", "0"},
       Disk_Of(1000),
       1,
       "File too large",
       stats_unchanged(Stats_Of(std::vector<PlayerRecord>(40, Make_Record("P", 1, 0, 1, 1))))},
  };
  const auto read_only_stats = [] {
    Write_File("stats.log", Three_Players());
    ::chmod("stats.log", 0444);
    Write_File("Stats_adver.html", "the earlier page");
  };
  const auto read_only_unchanged = [=] {
    stats_unchanged(Three_Players())();
    // The working directory is writable, so a new file renamed over stats.log would get past its
    // 0444; mode and content together show that this was not done.
    EXPECT_EQ(Mode_Of("stats.log"), 0444u);
    EXPECT_EQ(Read_File("Stats_adver.html"), "the earlier page");
    EXPECT_FALSE(fs::exists("work.dat"));
    EXPECT_FALSE(fs::exists("Stats_adver.html.new"));
  };
  // Report is among them: it too is refused over stats.log, and the page of an earlier report must
  // survive.
  for (std::vector<std::string> args : {
           std::vector<std::string>{"rank", "--type", "Adversarial"},
           std::vector<std::string>{"report", "--type", "Adversarial"},
           std::vector<std::string>{"delete-players", "--type", "Adversarial", "--by",
                                    "Games Played", "--max", "5"},
           std::vector<std::string>{"delete-player", "--type", "Adversarial", "Nomad"},
       }) {
    rows.push_back({"read-only stats file: " + args[0], read_only_stats, args, Unprivileged(), 1,
                    "\"stats.log\": Permission denied", read_only_unchanged});
  }
  // Removing a file needs write permission on its directory only, so the system alone would let
  // this through; the refusal has to come from the file's own mode.
  rows.push_back({"read-only stats file: delete-file",
                  read_only_stats,
                  {"delete-file", "--type", "Adversarial", "--yes"},
                  Unprivileged(),
                  1,
                  "\"stats.log\": Permission denied",
                  read_only_unchanged});
  // Each try of an action that cannot be carried out leaves the backups as they were.
  const auto kept_stats = std::make_shared<std::string>();
  // A real deletion, run before the file is locked, leaves stats.log without Vixen and one backup.
  // The content goes through a shared pointer, since setup and check are separate lambdas and a
  // captured string would be a separate copy in each. The backups folder is opened to all so that
  // stats.log alone stands in the way.
  const auto backed_up_read_only = [=] {
    Write_File("stats.log", Three_Players());
    ASSERT_EQ(
        testing::Run_Command(Default_Env(), {"delete-player", "--type", "Adversarial", "Vixen"})
            .status,
        0);
    *kept_stats = Read_File("stats.log");
    ::chmod("stats.log", 0444);
    ::chmod("Tallyhawk.backups", 0777);
  };
  const auto backups_unchanged = [=] {
    EXPECT_EQ(Read_File("stats.log"), *kept_stats);
    EXPECT_EQ(Mode_Of("stats.log"), 0444u);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator("Tallyhawk.backups"))
      names.push_back(entry.path().filename());
    // Exactly the backup from the setup: a second one would come from the refused action, and none
    // would mean that the old one was lost.
    EXPECT_EQ(names, std::vector<std::string>{"stats.log.00000001.backup"});
    EXPECT_FALSE(fs::exists("work.dat"));
  };
  for (std::vector<std::string> args : {
           std::vector<std::string>{"delete-player", "--type", "Adversarial", "Nomad"},
           std::vector<std::string>{"delete-players", "--type", "Adversarial", "--by",
                                    "Games Played", "--max", "5"},
           std::vector<std::string>{"delete-file", "--type", "Adversarial", "--yes"},
           std::vector<std::string>{"rebuild", "--type", "Adversarial", "--yes"},
           std::vector<std::string>{"undo", "--type", "Adversarial"},
       }) {
    rows.push_back({"read-only stats file with a backup: " + args[0], backed_up_read_only, args,
                    Unprivileged(), 1, "\"stats.log\": Permission denied", backups_unchanged});
  }
  // A file of root's that "nobody" may write but not give root's owner and group again.
  for (std::string action : {"rank", "delete-players"}) {
    // The setup's files belong to 0:0 only when the tests run as root; under another user the
    // expected message could not come, so the rows are left out.
    if (::geteuid() != 0) break;
    std::vector<std::string> args = {action, "--type", "Adversarial"};
    if (action == "delete-players") args.insert(args.end(), {"--by", "Games Played", "--max", "1"});
    rows.push_back({"stats file of another owner, writable by all: " + action,
                    [] {
                      Write_File("stats.log", Three_Players());
                      ::chmod("stats.log", 0666);
                    },
                    args, Unprivileged(), 1, "owner and group (0:0) cannot be kept",
                    [=] {
                      stats_unchanged(Three_Players())();
                      EXPECT_EQ(Mode_Of("stats.log"), 0666u);
                      EXPECT_FALSE(fs::exists("work.dat"));
                    }});
  }
  rows.push_back({"report into a folder the user may not write",
                  [] {
                    Write_File("stats.log", Three_Players());
                    fs::create_directory("pages");
                    Write_File("pages/Stats.html", "the earlier page");
                    ::chmod("pages", 0555);
                  },
                  {"report", "--type", "Adversarial", "--out", "pages/Stats.html"},
                  Unprivileged(),
                  1,
                  "Cannot write the HTML file \"pages/Stats.html\": Permission denied",
                  [=] {
                    // The folder gets its write permission back at the end, since an ordinary user
                    // cannot remove a file from a folder without it.
                    stats_unchanged(Three_Players())();
                    EXPECT_EQ(Read_File("pages/Stats.html"), "the earlier page");
                    ::chmod("pages", 0755);
                  }});
  rows.push_back({"report over the recorder's setting file",
                  [] {
                    Write_File("stats.log", Three_Players());
                    Write_File("Tallyhawk.inf", "game");
                  },
                  {"report", "--type", "Adversarial", "--out", "Tallyhawk.inf"},
                  {},
                  1,
                  "\"Tallyhawk.inf\" holds Tallyhawk's own data",
                  [=] {
                    stats_unchanged(Three_Players())();
                    EXPECT_EQ(Read_File("Tallyhawk.inf"), "game");
                  }});
  // The refusal must reach beyond the working directory: a page written here would replace the
  // records of another one.
  rows.push_back({"report over another directory's stats file",
                  [] {
                    Write_File("stats.log", Three_Players());
                    fs::create_directory("other");
                    Write_File("other/stats.log", Three_Players());
                  },
                  {"report", "--type", "Adversarial", "--out", "other/stats.log"},
                  {},
                  1,
                  "\"other/stats.log\" holds Tallyhawk's own data",
                  [=] { EXPECT_EQ(Read_File("other/stats.log"), Three_Players()); }});
  // The folder is empty, so a call that also removes empty folders would succeed; the type has to
  // be checked first.
  rows.push_back({"delete-file of a stats.log that is a folder",
                  [] { fs::create_directory("stats.log"); },
                  {"delete-file", "--type", "Adversarial", "--yes"},
                  {},
                  1,
                  "\"stats.log\" is not a regular file; nothing was deleted.",
                  [] { EXPECT_TRUE(fs::is_directory("stats.log")); }});
  // The backup can be taken but the deletion then fails, so this row reaches the step that takes
  // the new backup away again. -C makes "locked" the working directory, which is why the message
  // names plain "stats.log".
  rows.push_back({"delete-file in a folder the user may not write",
                  [] {
                    fs::create_directory("locked");
                    Write_File("locked/stats.log", Three_Players());
                    ::chmod("locked/stats.log", 0666);                 // only the folder forbids it
                    fs::create_directory("locked/Tallyhawk.backups");  // the backup is taken
                    ::chmod("locked/Tallyhawk.backups", 0777);
                    ::chmod("locked", 0555);
                  },
                  {"-C", "locked", "delete-file", "--type", "Adversarial", "--yes"},
                  Unprivileged(),
                  1,
                  "\"stats.log\" could not be deleted",
                  [] {
                    EXPECT_EQ(Read_File("locked/stats.log"), Three_Players());
                    EXPECT_TRUE(fs::is_empty("locked/Tallyhawk.backups")) << "its backup kept";
                    ::chmod("locked", 0755);
                  }});
  // The threshold is given but empty; reading it as a number such as 0 would go on to delete by a
  // limit nobody asked for.
  rows.push_back({"delete-players with an empty threshold",
                  [] { Write_File("stats.log", Three_Players()); },
                  {"delete-players", "--type", "Adversarial", "--by", "Skill Points", "--max", ""},
                  {},
                  1,
                  "Delete Players needs a threshold",
                  stats_unchanged(Three_Players())});
  for (BadInput& row : Fifo_Rows()) rows.push_back(std::move(row));
  return rows;
}

TEST(BadInputTest, ClearMessageAndNothingLost) {
  Env& env = Default_Env();
  for (const BadInput& row : Rows()) {
    SCOPED_TRACE(row.what);
    // A new directory for each row keeps its files apart from the others'. It is opened to all
    // because a program run as another user has to create files in it.
    testing::TempDir dir;
    ::chmod(dir.path().c_str(), 0777);
    fs::create_directory(kGame);
    row.setup();
    testing::CliResult result;
    if (row.may_block || row.options.unprivileged || row.options.file_size_limit > 0) {
      CliOptions options = row.options;
      options.time_limit_seconds = 60;  // a program that hangs is killed and fails its row
      result = testing::Run_Cli(row.args, options);
    } else {
      result = testing::Run_Command(env, row.args);
    }
    EXPECT_EQ(result.status, row.status) << result.err;
    // An empty message is found in any text, so for rows with status 0 it is the check below that
    // tests the output.
    EXPECT_NE(result.err.find(row.message), std::string::npos) << result.err;
    if (row.status == 0) {
      EXPECT_EQ(result.err, "");
    }
    // After the check the game directory is opened again, since a row may have closed it and an
    // ordinary user could then not remove its files.
    row.check();
    ::chmod(kGame.c_str(), 0777);
  }
}

}  // namespace
}  // namespace tallyhawk
