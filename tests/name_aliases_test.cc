// Aliases over real recorder passes: a walk of games recorded by both names, the alias added,
// undone, rebuilt, ended and rebuilt again, each step against a model of what the figures must
// be; the commands' texts and refusals.
#include "utilities/name_aliases.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <variant>

#include "base/error.h"
#include "base/str_to_int.h"
#include "recorder/read_results.h"
#include "stats/alias_file.h"
#include "stats/backups.h"
#include "tests/support/memory_env.h"
#include "tests/support/result_log.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"
#include "utilities/replay.h"

namespace tallyhawk {
namespace {

using testing::LogBlock;

// A player's summed figures, without the hit average and skill that follow from them. The zero
// defaults matter: the model's table[name] starts a new player from nothing.
struct Sums {
  std::int32_t kills = 0, deaths = 0, games = 0, hitsum = 0, fired = 0, taken = 0;
  std::string date;
  friend bool operator==(const Sums&, const Sums&) = default;
  // How a failed comparison of tables shows a player's sums.
  friend void PrintTo(const Sums& s, std::ostream* out) {
    *out << s.kills << " kills " << s.deaths << " deaths " << s.games << " games " << s.hitsum
         << " hit " << s.fired << "/" << s.taken << " " << s.date;
  }
};
using Table = std::map<std::string, Sums>;

// One game to record: a block for each appearance of a player, and the date the records take from
// it.
struct RecordGame {
  std::vector<LogBlock> blocks;
  std::string date;
};
// Makes old_name count as player from now on, and merges its record if it has one.
struct AddAlias {
  std::string old_name, player;
};
// Ends the alias but leaves figures already merged where they are; it takes a rebuild to split
// them.
struct RemoveAlias {
  std::string old_name;
};
// Goes back to the newest backup, which may itself have been made by an undo or a rebuild.
struct Undo {};
// Counts the recorded games again from an empty table.
struct Rebuild {};
using Step = std::variant<RecordGame, AddAlias, RemoveAlias, Undo, Rebuild>;

// What the stats file must hold: every game folded in with the aliases of its time, an alias's
// record merged into its player's when it is added, and a rebuild or undo folding the games
// again with the aliases of now.
class Model {
 public:
  // Mirrors what NameAliasesTest::Run does to the real files. Recording a game or ending an alias
  // makes no backup; merging a record, undoing and rebuilding each keep the state before them.
  void Apply(const Step& step) {
    if (const auto* game = std::get_if<RecordGame>(&step)) {
      games_.push_back(*game);
      Fold(table_, *game);
    } else if (const auto* add = std::get_if<AddAlias>(&step)) {
      aliases_[add->old_name] = add->player;
      const auto old = table_.find(add->old_name);
      // An old name without a record still becomes an alias, but nothing is merged and no backup
      // is made. A later undo therefore skips this step.
      if (old == table_.end()) return;
      backups_.push_back({table_, games_.size()});
      // This has to be asked before table_[add->player] below, which creates the entry when it is
      // missing. The iterator `old` stays valid through that insertion, as std::map guarantees.
      const bool had_player = table_.contains(add->player);
      Sums& sums = table_[add->player];
      // The date is that of whichever name played last, with the player's own winning a tie. Hawk
      // last played in game 1 and Hawkeye in game 2, so the merged record keeps 12/02/2026. A
      // player without a record takes the old name's date.
      const std::string date = Last_Played(add->player) >= Last_Played(add->old_name) && had_player
                                   ? sums.date
                                   : old->second.date;
      Add(sums, old->second);
      sums.date = date;
      table_.erase(old);
    } else if (const auto* remove = std::get_if<RemoveAlias>(&step)) {
      aliases_.erase(remove->old_name);
    } else if (std::holds_alternative<Undo>(step)) {
      // The binding is a copy, so the push_back below may reallocate backups_ without harm. The
      // state being left is kept as a backup too, which lets the next undo reverse this one.
      const auto [table, games] = backups_.back();
      backups_.push_back({table_, games_.size()});
      // Games recorded after the backup are not lost: they are folded onto its table, with the
      // aliases of now. Undo does not restore the alias map.
      Refold(table, games);
    } else {
      backups_.push_back({table_, games_.size()});
      Refold({}, 0);
    }
  }
  const Table& table() const { return table_; }

 private:
  // Leaves the date alone, since the callers choose it by different rules.
  static void Add(Sums& sums, const Sums& more) {
    sums.kills += more.kills;
    sums.deaths += more.deaths;
    sums.games += more.games;
    sums.hitsum += more.hitsum;
    sums.fired += more.fired;
    sums.taken += more.taken;
  }
  // Uses the aliases in force at the time of the call, so the same game can land on different
  // players when it is folded again. Two blocks of one game that lead to the same player count as
  // two games for that player.
  void Fold(Table& table, const RecordGame& game) const {
    for (const LogBlock& block : game.blocks) {
      const auto alias = aliases_.find(block.name);
      Sums& sums = table[alias == aliases_.end() ? block.name : alias->second];
      Add(sums, {.kills = Str_To_Int(block.kills),
                 .deaths = block.status == "2" ? 1 : 0,
                 .games = 1,
                 .hitsum = Str_To_Int(block.hit),
                 .fired = Str_To_Int(block.fired),
                 .taken = Str_To_Int(block.taken),
                 .date = {}});
      sums.date = game.date;
    }
  }
  // `from` is the index of the first game the given table does not hold yet: 0 for an empty table,
  // the count stored with a backup otherwise.
  void Refold(Table table, std::size_t from) {
    for (std::size_t g = from; g < games_.size(); ++g) Fold(table, games_[g]);
    table_ = std::move(table);
  }
  // The index + 1 of the newest game `name` played in; 0 for none.
  std::size_t Last_Played(const std::string& name) const {
    for (std::size_t g = games_.size(); g > 0; --g) {
      for (const LogBlock& block : games_[g - 1].blocks)
        if (block.name == name) return g;
    }
    return 0;
  }

  std::vector<RecordGame> games_;
  std::map<std::string, std::string> aliases_;
  Table table_;
  std::vector<std::pair<Table, std::size_t>> backups_;  // the table then, the games then
};

class NameAliasesTest : public ::testing::Test {
 protected:
  NameAliasesTest() { env_.Make_Directories("game"); }

  // Carries out the step on the files with the real functions. The branches must stay in line with
  // Model::Apply.
  void Run(const Step& step) {
    if (const auto* game = std::get_if<RecordGame>(&step)) {
      env_.Write_File("game/RSResults0.log", testing::Result_Log("Adversarial", game->blocks));
      env_.Set_Modified("game/RSResults0.log", env_.Now() - std::chrono::seconds(10));
      // A failed ASSERT returns from Run alone, not from the test; the test then goes on to its
      // comparison. The date is passed in, so the records carry the step's date.
      ASSERT_TRUE(Read_Results(env_, "game", {.date_text = game->date}).errors.empty());
      // Moves the clock on, so that successive games are recorded at different times.
      env_.Advance(std::chrono::seconds(1));
    } else if (const auto* add = std::get_if<AddAlias>(&step)) {
      Add_Alias(env_, "Adversarial", add->old_name, add->player);
    } else if (const auto* remove = std::get_if<RemoveAlias>(&step)) {
      Remove_Alias(env_, "Adversarial", remove->old_name);
    } else if (std::holds_alternative<Undo>(step)) {
      // The number 1 corresponds to the last entry of the model's backups_.
      Undo_Backup(env_, "Adversarial", 1);
    } else {
      Rebuild_Stats_File(env_, "Adversarial");
    }
  }

  Table Stats() {
    Table table;
    // Counted apart from the table, because a second record of the same name would overwrite the
    // first there and go unnoticed.
    std::size_t players = 0;
    for (const PlayerRecord& r : testing::Parse_Records(env_.Read_File("stats.log"))) {
      if (r.is_blank()) continue;
      ++players;
      table[r.name()] = {r.kills(), r.deaths(), r.games(), r.hitsum(),
                         r.fired(), r.taken(),  r.date()};
    }
    EXPECT_EQ(players, table.size()) << "a name has two records";
    return table;
  }

  testing::MemoryEnv env_;
};

TEST_F(NameAliasesTest, FiguresFollowTheAliasThroughUndoRebuildAndItsEnd) {
  // The literal is split because a hex escape takes in every hex digit that follows, and the next
  // letter, e, is one.
  const std::string renee =
      "Ren\xE9"
      "e\t2";  // any byte of a name
  // The order matters, as each step builds on the state left by those before it. Undoing Renee's
  // alias brings back the old name's record with 1 game, while the game played since is folded
  // into a new Renee record; the rebuild then joins them as 2 games. After Hawk's alias ends,
  // Hawkeye keeps 6 games and Hawk starts again with 1; the second rebuild splits them into 3 and
  // 4.
  const struct {
    const char* what;
    Step step;
  } steps[] = {
      {"both names play", RecordGame{{{"2", "Hawk", "3", "40", "100", "9"},
                                      {"1", "Hawkeye", "1", "10", "5", "1"},
                                      {"1", renee, "2", "20", "7", "3"}},
                                     "12/01/2026"}},
      {"the player plays last", RecordGame{{{"1", "Hawkeye", "4", "50", "20", "0"}}, "12/02/2026"}},
      {"alias added", AddAlias{"Hawk", "Hawkeye"}},
      {"the alias plays", RecordGame{{{"2", "Hawk", "5", "60", "30", "4"}}, "12/03/2026"}},
      {"both in one game", RecordGame{{{"1", "Hawkeye", "1", "11", "2", "2"},
                                       {"2", "Hawk", "2", "22", "3", "3"},
                                       {"1", "Solo", "1", "1", "1", "1"}},
                                      "12/04/2026"}},
      {"alias of a name with no record", AddAlias{"Ghost", "Solo"}},
      {"alias to a name with no record", AddAlias{renee, "Renee"}},
      {"the renamed plays by the old name",
       RecordGame{{{"1", renee, "6", "66", "6", "6"}, {"1", "Ghost", "1", "1", "1", "1"}},
                  "12/05/2026"}},
      {"undo the last alias", Undo{}},
      {"rebuild", Rebuild{}},
      {"undo the rebuild", Undo{}},
      {"alias ended", RemoveAlias{"Hawk"}},
      {"the old name plays again", RecordGame{{{"1", "Hawk", "7", "70", "8", "8"}}, "12/06/2026"}},
      {"rebuild splits them", Rebuild{}},
      {"alias the other way round", AddAlias{"Hawkeye", "Hawk"}},
      {"rebuild after", Rebuild{}},
  };
  Model model;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    model.Apply(step.step);
    Run(step.step);
    // Compared after each step, so a failure names the first step where files and model part.
    EXPECT_EQ(Stats(), model.table());
  }
}

TEST_F(NameAliasesTest, AnAliasWithNoRecordTakesTheRecordsPlace) {
  env_.Write_File("stats.log", testing::Records_Bytes({testing::Make_Record("A", 1, 0, 1, 5),
                                                       testing::Make_Record("Old", 2, 0, 1, 5),
                                                       testing::Make_Record("B", 3, 0, 1, 5)}));
  // The result counts as merged although New had no record: Old's record is taken over under the
  // new name and stays between A and B, where it was.
  EXPECT_TRUE(Add_Alias(env_, "Adversarial", "Old", "New").merged);
  EXPECT_EQ(testing::Names(testing::Parse_Records(env_.Read_File("stats.log"))),
            (std::vector<std::string>{"A", "New", "B"}));
  const std::vector<Backup> backups = List_Backups(env_, "stats.log");
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(backups[0].action, "alias");
}

TEST_F(NameAliasesTest, ARefusedAliasChangesNothing) {
  const std::string stats = testing::Records_Bytes(
      {testing::Make_Record("Hawk", 1, 0, 1, 5), testing::Make_Record("Hawkeye", 2, 0, 1, 5)});
  env_.Write_File("stats.log", stats);
  Add_Alias(env_, "Adversarial", "Hawk", "Hawkeye");
  // Taken after the one alias that is accepted, so the comparisons below show whether a refusal
  // touched either file.
  const std::string aliases = env_.Read_File(kAliasFileName);
  const std::string merged = env_.Read_File("stats.log");
  EXPECT_THROW(Add_Alias(env_, "Adversarial", "Solo", "Hawk"), Error);     // alias of an alias
  EXPECT_THROW(Add_Alias(env_, "Adversarial", "Hawkeye", "Hawk"), Error);  // a cycle
  EXPECT_THROW(Add_Alias(env_, "Adversarial", "Hawk", "Solo"), Error);     // an alias already
  EXPECT_THROW(Add_Alias(env_, "Deathmatch", "A", "B"), Error);            // no such type
  EXPECT_THROW(Remove_Alias(env_, "Adversarial", "Hawkeye"), Error);       // no alias
  EXPECT_THROW(Remove_Alias(env_, "Cooperative", "Hawk"), Error);          // of the other type
  EXPECT_EQ(env_.Read_File(kAliasFileName), aliases);
  EXPECT_EQ(env_.Read_File("stats.log"), merged);
  // The one backup is from the accepted alias; the refusals add none.
  EXPECT_EQ(List_Backups(env_, "stats.log").size(), 1u);

  // A stats file that may not be changed refuses the alias before the aliases file is written.
  const std::string with_bob = testing::Records_Bytes({testing::Make_Record("Bob", 1, 0, 1, 5)});
  // Bob needs a record here: without one there would be nothing to merge, and the read-only file
  // would not stand in the way.
  env_.Write_File("stats.log", with_bob);
  env_.Set_Mode("stats.log", 0444);
  EXPECT_THROW(Add_Alias(env_, "Adversarial", "Bob", "Robert"), IoError);
  EXPECT_EQ(env_.Read_File(kAliasFileName), aliases);
  EXPECT_EQ(env_.Read_File("stats.log"), with_bob);
}

TEST_F(NameAliasesTest, TheAliasRecordedButNotMergedIsMergedByAddingItAgain) {
  env_.Write_File("stats.log",
                  testing::Records_Bytes({testing::Make_Record("Hawk", 1, 0, 1, 5),
                                          testing::Make_Record("Hawkeye", 2, 0, 1, 5)}));
  AliasBook book;
  book["Adversarial"].Add("Hawk", "Hawkeye");
  Write_Alias_File(env_, book);  // as an action stopped after the aliases file leaves it
  // Repeating an alias with the same player is accepted, unlike naming another player for it. It
  // reports no new alias but still merges the leftover record: 1 + 2 = 3 kills in a single record.
  const AliasAdded added = Add_Alias(env_, "Adversarial", "Hawk", "Hawkeye");
  EXPECT_FALSE(added.new_alias);
  EXPECT_TRUE(added.merged);
  const auto records = testing::Parse_Records(env_.Read_File("stats.log"));
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].kills(), 3);
}

TEST(AliasCommandTest, AddListAndRemoveFromTheCommandLine) {
  testing::TempDir dir;
  // Uses the default environment instead of a MemoryEnv, with the commands run as from a shell.
  Env& env = Default_Env();
  testing::Write_File("stats.log",
                      testing::Records_Bytes({testing::Make_Record("Hawk", 1, 0, 1, 5),
                                              testing::Make_Record("Hawkeye", 2, 0, 1, 5)}));
  // The runs share their files and depend on their order: the listings show what the earlier
  // commands left, and the second removal fails because the first succeeded. Names go in and out
  // as UTF-8 with a tab written as \t.
  const struct {
    std::vector<std::string> args;
    int status;
    std::string out;
    std::string err;
  } runs[] = {
      {{"alias", "--type", "Adversarial", "Hawk", "Hawkeye"},
       0,
       "\"Hawk\" is now an alias of \"Hawkeye\"; its record was merged into \"Hawkeye\"'s (a "
       "backup was kept).\n",
       ""},
      {{"alias", "--type", "Adversarial",
        "Ren\xC3\xA9"
        "e\\t2",
        "Hawkeye"},
       0,
       "\"Ren\xC3\xA9"
       "e\\t2\" is now an alias of \"Hawkeye\"; it has no Adversarial record to "
       "merge.\n",
       ""},
      {{"aliases", "--type", "Adversarial"},
       0,
       "Hawk\tHawkeye\nRen\xC3\xA9"
       "e\\t2\tHawkeye\n",
       ""},
      {{"aliases", "--type", "Cooperative"}, 0, "", ""},
      {{"alias", "--type", "Adversarial", "Solo", "Hawk"},
       1,
       "",
       "\"Hawk\" is itself an alias (of \"Hawkeye\"); make \"Solo\" an alias of "
       "\"Hawkeye\" instead.\n"},
      {{"alias", "--type", "Adversarial", "Hawk"}, 2, "", "missing NAME"},
      {{"alias", "--type", "Deathmatch", "A", "B"}, 2, "", "Deathmatch"},
      {{"alias", "--type", "Adversarial", "--remove", "Hawk"},
       0,
       "\"Hawk\" is no longer an alias of \"Hawkeye\"; 'tallyhawk rebuild --type Adversarial' "
       "splits their figures again.\n",
       ""},
      {{"alias", "--type", "Adversarial", "--remove", "Hawk"},
       1,
       "",
       "\"Hawk\" is no Adversarial alias; nothing was changed.\n"},
      {{"aliases", "--type", "Adversarial"},
       0,
       "Ren\xC3\xA9"
       "e\\t2\tHawkeye\n",
       ""},
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.args[0] + " " + run.args.back());
    const auto result = testing::Run_Command(env, run.args);
    EXPECT_EQ(result.status, run.status);
    EXPECT_EQ(result.out, run.out);
    // Status 2 marks a command line that was refused, and its message is searched for the telling
    // part. The other runs must match their error text in full.
    if (run.status == 2) {
      EXPECT_NE(result.err.find(run.err), std::string::npos) << result.err;
    } else {
      EXPECT_EQ(result.err, run.err);
    }
  }
  std::string aliases;
  ASSERT_TRUE(Read_Whole_File(env, kAliasFileName, aliases));
  // The file holds the name's single byte E9, not the two UTF-8 bytes of the command line. A tab
  // separates the fields of a line, so the tab inside the name is written as \x09, followed here
  // by the name's own 2.
  EXPECT_EQ(aliases,
            "Tallyhawk aliases 1\nAdversarial\tRen\xE9"
            "e\\x092\tHawkeye\n");
}

}  // namespace
}  // namespace tallyhawk
