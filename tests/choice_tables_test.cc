// The typed texts that select a game type, a ranking or a deletion criterion: exact matches
// only, and the answer to anything else lists the valid texts.
#include <gtest/gtest.h>

#include "base/error.h"
#include "stats/game_type.h"
#include "utilities/maintenance.h"
#include "utilities/ranking.h"

namespace tallyhawk {
namespace {

TEST(ChoiceTablesTest, GameTypesAndWhatFollowsFromThem) {
  const GameTypeInfo* adversarial = Find_Game_Type("Adversarial");
  const GameTypeInfo* cooperative = Find_Game_Type("Cooperative");
  // ASSERT ends the test on a null result; the lines below dereference both pointers and would
  // crash after a mere EXPECT.
  ASSERT_NE(adversarial, nullptr);
  ASSERT_NE(cooperative, nullptr);
  EXPECT_EQ(adversarial->stats_file, "stats.log");
  EXPECT_EQ(adversarial->html_file, "Stats_adver.html");
  EXPECT_EQ(adversarial->players_caption, "Adversarial Players");
  EXPECT_EQ(cooperative->stats_file, "coop_stats.log");
  EXPECT_EQ(cooperative->html_file, "Stats_coop.html");
  EXPECT_EQ(cooperative->players_caption, "Cooperative Players");
  // Addresses are compared, so both lookups must hand out the same table entry; a copy with equal
  // fields would fail.
  EXPECT_EQ(&Known_Game_Type("Cooperative"), cooperative);
}

TEST(ChoiceTablesTest, OnlyExactTextsSelect) {
  // Each text misses a valid one by little: nothing, case, a space after or before, capitals, a
  // shortened word. A lookup that trimmed, folded case or matched prefixes would be caught here.
  for (const char* text :
       {"", "cooperative", "Cooperative ", " Adversarial", "ADVERSARIAL", "Coop"}) {
    // The two lookups differ in how they refuse: Find_Game_Type returns null, Known_Game_Type
    // throws Error.
    EXPECT_EQ(Find_Game_Type(text), nullptr) << text;
    EXPECT_THROW(Known_Game_Type(text), Error) << text;
  }
  for (const char* text : {"", "skill points", "Kills ", "Kills/game", "Average Hit"})
    EXPECT_EQ(Find_Rank_Key(text), std::nullopt) << text;
  for (const char* text : {"", "games played", "Kills", "Skill Points "})
    EXPECT_EQ(Find_Delete_Criterion(text), std::nullopt) << text;
  EXPECT_EQ(Find_Delete_Criterion("Games Played"), DeleteCriterion::kGamesPlayed);
  EXPECT_EQ(Find_Delete_Criterion("Skill Points"), DeleteCriterion::kSkillPoints);
}

TEST(ChoiceTablesTest, RankKeysInTheBoxOrder) {
  const std::vector<std::string> expected = {"Skill Points", "Kills",        "Deaths",
                                             "Rounds Fired", "Rounds Taken", "Average Hit %",
                                             "Games Played", "Kills/Game"};
  // The loop runs to expected.size() and indexes kRankKeys with it, so a shorter table has to stop
  // the test here.
  ASSERT_EQ(kRankKeys.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(kRankKeys[i].text, expected[i]);
    // Text to value and value back to text must both land on the same entry, which would expose
    // two entries sharing a value.
    EXPECT_EQ(Find_Rank_Key(expected[i]), kRankKeys[i].value);
    EXPECT_EQ(Rank_Key_Text(kRankKeys[i].value), expected[i]);
  }
}

TEST(ChoiceTablesTest, UnknownTextsListTheValidOnes) {
  EXPECT_EQ(Not_A_Game_Type_Text("coop"),
            "'coop' is not a game type; the valid texts are \"Adversarial\", \"Cooperative\"");
  EXPECT_EQ(Unknown_Game_Type_Text("Deathmatch"),
            "'Deathmatch' is not a game type (expected 'Adversarial' or 'Cooperative')");
  EXPECT_EQ(Not_A_Delete_Criterion_Text("Kills"),
            "'Kills' is not a criterion; the valid texts are \"Games Played\", \"Skill Points\"");
  const std::string rank = Not_A_Rank_Key_Text("kills");
  // The quotes are part of what is searched for: without them "Kills" would also be found inside
  // "Kills/Game", and its absence would go unnoticed.
  for (const Choice<RankKey>& entry : kRankKeys)
    EXPECT_NE(rank.find("\"" + std::string(entry.text) + "\""), std::string::npos) << entry.text;
}

}  // namespace
}  // namespace tallyhawk
