// Aliases: the rules that keep every alias one step from its player, the aliases file's text,
// and the merge counting an alias's figures to its player.
#include "stats/aliases.h"

#include <gtest/gtest.h>

#include "base/error.h"
#include "stats/alias_file.h"
#include "stats/merge.h"
#include "tests/support/memory_env.h"
#include "tests/support/temp_dir.h"

namespace tallyhawk {
namespace {

using testing::Make_Record;
using testing::Records_Bytes;

// The first three aliases give Hawkeye two other names and Robert one, and the table below tries
// to break the rules against them. A name without an alias is its own player.
TEST(AliasesTest, AddKeepsEveryAliasOneStepFromItsPlayer) {
  Aliases aliases;
  ASSERT_TRUE(aliases.Add("Hawk", "Hawkeye"));
  ASSERT_TRUE(aliases.Add("[TH]Hawk", "Hawkeye"));
  ASSERT_TRUE(aliases.Add("Bob", "Robert"));
  EXPECT_FALSE(aliases.Add("Hawk", "Hawkeye")) << "the same alias again";
  EXPECT_EQ(aliases.Player_Of("Hawk"), "Hawkeye");
  EXPECT_EQ(aliases.Player_Of("Hawkeye"), "Hawkeye");
  EXPECT_EQ(aliases.Player_Of("hawk"), "hawk") << "names are exact";
  EXPECT_EQ(aliases.Other_Names("Hawkeye"), (std::vector<std::string>{"Hawk", "[TH]Hawk"}));

  // A refusal must say which alias to change first. Hawkeye to Hawk breaks three rules at once,
  // and the circle is the one reported. Hawkeye to Solo would leave Hawk two steps from its
  // player. The last name has 51 characters, one too many.
  const struct {
    const char* old_name;
    std::string player;
    std::string error;
  } refused[] = {
      {"Hawk", "Robert", "\"Hawk\" is already an alias of \"Hawkeye\"; remove that alias first."},
      {"Solo", "Hawk",
       "\"Hawk\" is itself an alias (of \"Hawkeye\"); make \"Solo\" an alias of \"Hawkeye\" "
       "instead."},
      {"Hawkeye", "Hawk",
       "\"Hawk\" is an alias of \"Hawkeye\": the two would be aliases of each other."},
      {"Hawkeye", "Solo",
       "\"Hawkeye\" has aliases of its own (\"Hawk\" and others); remove them and make them "
       "aliases of \"Solo\" first."},
      {"Solo", "Solo", "\"Solo\" cannot be an alias of itself."},
      {"", "Solo", "An alias needs two names; one is empty."},
      {"Solo", std::string(51, 'x'),
       "The name \"" + std::string(51, 'x') +
           "\" is longer than a stats file holds (50 characters)."},
  };
  // An Add that throws must leave the aliases as they were, so no row affects the next.
  const Aliases before = aliases;
  for (const auto& add : refused) {
    try {
      aliases.Add(add.old_name, add.player);
      ADD_FAILURE() << add.old_name << " -> " << add.player << " was added";
    } catch (const Error& error) {
      EXPECT_EQ(error.what(), add.error);
    }
    EXPECT_EQ(aliases, before);
  }

  EXPECT_TRUE(aliases.Remove("Hawk"));
  EXPECT_FALSE(aliases.Remove("Hawk"));
  EXPECT_EQ(aliases.Player_Of("Hawk"), "Hawk");
}

TEST(AliasFileTest, EveryByteOfANameSurvivesTheText) {
  std::string every_byte;
  // Bytes 1 to 255 are cut into names of at most 50, the longest allowed: five of 50 and a last
  // one of 5. NUL comes in the Cooperative alias.
  for (int byte = 1; byte < 256; ++byte) every_byte += static_cast<char>(byte);
  AliasBook book;
  for (std::size_t at = 0; at < every_byte.size(); at += 50)
    book["Adversarial"].Add(every_byte.substr(at, 50), "to\\x41");
  // The length 8 is given because the NUL would end the literal early. The player's name is split
  // after \xE9 since a hex escape takes in every hex digit that follows, and "e" is one.
  book["Cooperative"].Add(std::string("nul\0byte", 8),
                          "Ren\xE9"
                          "e\tB");
  book["Deathmatch"].Add("a", "b");  // a type a later version may know: kept
  const std::string text = Alias_File_Text(book);
  EXPECT_TRUE(text.starts_with("Tallyhawk aliases 1\n"));
  EXPECT_NE(text.find("Cooperative\tnul\\x00byte\tRen\xE9"
                      "e\\x09B\n"),
            std::string::npos)
      << text;
  // The name holds a backslash and x41 as plain characters. Unless the backslash is written as
  // \x5C, reading back would turn the four into "A".
  EXPECT_NE(text.find("\tto\\x5Cx41\n"), std::string::npos) << text;
  EXPECT_EQ(Parse_Alias_File(text), book);

  const AliasBook edited =
      Parse_Alias_File("Tallyhawk aliases 1\r\n\r\nAdversarial\tx\\x5c\ty\r\n");
  EXPECT_EQ(edited.at("Adversarial").Player_Of("x\\"), "y");
}

TEST(AliasFileTest, DamagedOrLaterFilesAreRefusedNamingTheLine) {
  const std::string damaged = "The aliases file \"Tallyhawk.aliases\" is damaged: line ";
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"", damaged + "1 is not \"Tallyhawk aliases 1\". Mend or remove it."},
      {"Tallyhawk aliases one\n", damaged + "1 is not \"Tallyhawk aliases 1\". Mend or remove it."},
      {"Tallyhawk aliases 1\nAdversarial\tA\n",
       damaged + "2 does not hold three fields apart by tabs. Mend or remove it."},
      {"Tallyhawk aliases 1\nAdversarial\tA\\t\tB\n",
       damaged + "2 has a backslash that is not \\xHH. Mend or remove it."},
      {"Tallyhawk aliases 1\nAdversarial\tA\tB\\x4\n",
       damaged + "2 has a backslash that is not \\xHH. Mend or remove it."},
      {"Tallyhawk aliases 1\nAdversarial\tA\tB\nAdversarial\tB\tC\n",
       damaged + "3 is wrong: \"B\" has aliases of its own (\"A\"); remove them and make them "
                 "aliases of \"C\" first. Mend or remove it."},
      {"Tallyhawk aliases 1\nAdversarial\tA\tB\nAdversarial\tA\tB\n",
       damaged + "3 names an alias twice. Mend or remove it."},
      {"Tallyhawk aliases 2\nAdversarial\tA\tB\tsince 2027\n",
       "The aliases file \"Tallyhawk.aliases\" was written by a later version of Tallyhawk "
       "(format 2); it was left as it is."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      Parse_Alias_File(c.text);
      ADD_FAILURE() << "read";
    } catch (const Error& error) {
      EXPECT_EQ(error.what(), c.error);
      EXPECT_EQ(dynamic_cast<const NewerFormatError*>(&error) != nullptr,
                c.text.starts_with("Tallyhawk aliases 2"));
    }
  }
}

TEST(AliasFileTest, WrittenDurablyAndReadPerType) {
  testing::MemoryEnv env;
  EXPECT_TRUE(Read_Aliases(env, "Adversarial").empty()) << "no file: no aliases";
  AliasBook book;
  book["Adversarial"].Add("Hawk", "Hawkeye");
  Write_Alias_File(env, book);
  // The book is read back after Cut_Power and Restart, so what counts is what Write_Alias_File
  // made durable, not what it merely wrote.
  env.Cut_Power({});
  env.Restart();
  EXPECT_EQ(Read_Aliases(env, "Adversarial").Player_Of("Hawk"), "Hawkeye");
  EXPECT_TRUE(Read_Aliases(env, "Cooperative").empty());
}

// The fourth argument is the games count, so each of these records adds 1 game to the record it is
// merged into.
PlayerRecord Game(const std::string& name, std::int32_t kills, std::int32_t deaths,
                  const std::string& date = "12/16/2026") {
  PlayerRecord record = Make_Record(name, kills, deaths, 1, 10, 5, 2, date);
  return record;
}

TEST(AliasMergeTest, AnAliasFiguresGoToItsPlayerInTheFileAndInMemoryAlike) {
  testing::MemoryEnv env;
  Aliases aliases;
  aliases.Add("Hawk", "Hawkeye");
  aliases.Add("Ghost", "Phantom");  // a player with no record yet
  const std::vector<PlayerRecord> start = {Make_Record("Other", 1, 0, 1, 5),
                                           Make_Record("Hawkeye", 10, 4, 3, 120),
                                           Make_Record("Hawk", 7, 7, 7, 7)};
  env.Write_File("stats.log", Records_Bytes(start));
  // In the first game Hawk and Hawkeye both play, so two rows go to one record. In the second,
  // Ghost's row has to append Phantom and Phantom's own row to find that record again: 4 + 1 = 5
  // kills in 2 games.
  const std::vector<std::vector<PlayerRecord>> games = {
      {Game("Hawk", 2, 1), Game("Other", 1, 0), Game("Hawkeye", 3, 0, "12/17/2026")},
      {Game("Ghost", 4, 1), Game("Phantom", 1, 1)},
  };
  MergedRecords merged(start, aliases);
  for (const auto& game : games) {
    // Each game is merged through the file and in memory, and the bytes must agree after every
    // game.
    Write_Records(env, "stats.log", Plan_Merge(env, "stats.log", game, aliases));
    merged.Merge_Game(game);
    EXPECT_EQ(Records_Bytes(merged.records()), env.Read_File("stats.log"));
  }
  const std::vector<PlayerRecord>& records = merged.records();
  ASSERT_EQ(records.size(), 4u) << "Hawk's old record stays; Phantom is appended once";
  EXPECT_EQ(records[1].kills(), 10 + 2 + 3);
  EXPECT_EQ(records[1].games(), 3 + 2);
  EXPECT_EQ(records[1].date(), "12/17/2026");
  // Only the figures of new games go to the player: the old record named Hawk is not folded into
  // Hawkeye's.
  EXPECT_EQ(records[2], start[2]);
  EXPECT_EQ(records[3].name(), "Phantom");
  EXPECT_EQ(records[3].kills(), 5);
  EXPECT_EQ(records[3].games(), 2);
}

TEST(AliasMergeTest, DivisionByZeroNamesThePlayerTheFiguresWentTo) {
  testing::MemoryEnv env;
  PlayerRecord damaged = Make_Record("Hawkeye", 1, 0, 1, 10);
  // The game's one death brings -2 to -1, the count at which the divisor is zero. The row is named
  // Hawk, yet the message must name Hawkeye, whose record is the damaged one.
  damaged.set_deaths(-2);
  env.Write_File("stats.log", Records_Bytes({damaged}));
  Aliases aliases;
  aliases.Add("Hawk", "Hawkeye");
  try {
    Plan_Merge(env, "stats.log", {Game("Hawk", 1, 1)}, aliases);
    ADD_FAILURE() << "planned";
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), "Division by zero in \"stats.log\" for the player \"Hawkeye\"");
  }
}

}  // namespace
}  // namespace tallyhawk
