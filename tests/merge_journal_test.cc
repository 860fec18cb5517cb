#include "stats/merge_journal.h"

#include <gtest/gtest.h>

#include "base/coding.h"
#include "base/error.h"
#include "tests/support/memory_env.h"
#include "tests/support/temp_dir.h"

namespace tallyhawk {
namespace {

using testing::Make_Record;

// A journal that keeps its game in the history.
MergeJournal Recorded_Game() {
  HistoryGame game{.game_id = 12,
                   .recorded = 1797400000,
                   .game_type = "Adversarial",
                   .date_text = "12/16/2026",
                   .players = {Make_Record("A", 1, 0, 1, 1), Make_Record("", 0, 1, 1, 0)},
                   .statuses = {"1", "2 "},
                   .log = std::string("Type:   Adversarial \r\n\0\x1a", 24)};
  return {"stats.log",
          {{0, Make_Record("A", 1, 0, 1, 1)}, {7, Make_Record("B", 2, 1, 1, 3)}},
          {LogDisposal::Kind::kHistory, "/g/RSResults0.claimed", ""},
          game};
}

// A journal that keeps aside a log that failed part-way, and its players before the failing
// block in the history.
MergeJournal Failed_Log() {
  MergeJournal journal = Recorded_Game();
  journal.disposal = {LogDisposal::Kind::kRename, "/g/RSResults0.claimed", "/g/kept.log"};
  journal.game->failure = "'abc' is not a valid integer value";
  return journal;
}

// A journal that enters a game of another history folder: no log, the game's origin.
MergeJournal Imported_Game() {
  MergeJournal journal = Recorded_Game();
  journal.disposal = {};
  journal.game->origin =
      GameOrigin{{{0xde, 0xad, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x42, 0xff}}, 77};
  return journal;
}

TEST(MergeJournalTest, EncodesAndDecodes) {
  const struct {
    MergeJournal journal;
    const char* magic;  // only an imported game's needs the layout with the origin
  } cases[] = {
      {{"stats.log",
        {{0, Make_Record("A", 1, 0, 1, 1)}, {7, Make_Record("B", 2, 1, 1, 3)}},
        {LogDisposal::Kind::kRename, "/g/RSResults0.claimed", "/g/kept.log"},
        std::nullopt},
       "THJ3"},
      {Recorded_Game(), "THJ3"},
      {Failed_Log(), "THJ3"},
      {Imported_Game(), "THJ4"},
  };
  for (const auto& c : cases) {
    const std::string bytes = Encode_Journal(c.journal);
    EXPECT_EQ(bytes.substr(0, 4), c.magic);
    EXPECT_EQ(Decode_Journal(bytes), c.journal);
  }
}

TEST(MergeJournalTest, JournalsOfEarlierVersionsAreStillRead) {
  const MergeJournal gameless{"stats.log",
                              {{3, Make_Record("A", 1, 0, 1, 1)}},
                              {LogDisposal::Kind::kRemove, "/g/RSResults0.claimed", ""},
                              std::nullopt};
  const struct {
    char version;
    MergeJournal journal;
    std::size_t fewer_bytes;  // what the version lacks at the end
  } cases[] = {
      {'1', gameless, 4},         // no game section
      {'2', Recorded_Game(), 4},  // no failure text
  };
  for (const auto& c : cases) {
    std::string old = Encode_Journal(c.journal);
    old[3] = c.version;
    old.resize(old.size() - c.fewer_bytes);
    EXPECT_EQ(Decode_Journal(old), c.journal) << c.version;
  }
}

TEST(MergeJournalTest, DamagedJournalIsAnError) {
  const std::string bytes = Encode_Journal(Recorded_Game());
  for (std::size_t cut = 0; cut < bytes.size(); cut += 7)
    EXPECT_THROW(Decode_Journal(bytes.substr(0, cut)), Error) << cut;
  EXPECT_THROW(Decode_Journal(bytes + "x"), Error);
  MergeJournal gameless = Recorded_Game();
  gameless.game.reset();
  EXPECT_THROW(Decode_Journal(Encode_Journal(gameless)), Error) << "history without its game";
}

// A journal or entry of a newer version is told apart from a damaged one, and either error names
// the file.
TEST(MergeJournalTest, NewerVersionIsNotTakenForDamage) {
  const std::string bytes = Encode_Journal(Recorded_Game());
  const std::string entry = "Tallyhawk.history/00000012.game";
  const struct {
    char version_byte;
    std::string path;
    bool newer;
    const char* text;
  } cases[] = {
      {'6', kJournalFileName, true,
       "The merge journal \"Tallyhawk.journal\" was made by a newer Tallyhawk"},
      {'9', entry, true,
       "The history entry \"Tallyhawk.history/00000012.game\" was made by a newer Tallyhawk"},
      {'0', entry, false, "The history entry \"Tallyhawk.history/00000012.game\" is damaged"},
      {'\0', kJournalFileName, false, "The merge journal \"Tallyhawk.journal\" is damaged"},
  };
  for (const auto& c : cases) {
    std::string changed = bytes;
    changed[3] = c.version_byte;
    try {
      Decode_Journal(changed, c.path);
      ADD_FAILURE() << "read";
    } catch (const NewerFormatError& error) {
      EXPECT_TRUE(c.newer) << error.what();
      EXPECT_EQ(std::string(error.what()).rfind(c.text, 0), 0u) << error.what();
    } catch (const Error& error) {
      EXPECT_FALSE(c.newer) << error.what();
      EXPECT_EQ(std::string(error.what()).rfind(c.text, 0), 0u) << error.what();
    }
  }
  std::string other = bytes;
  other[0] = 'X';
  EXPECT_THROW(Decode_Journal(other), Error);
}

// A log is kept aside under the name the journal gives, or the first free one numbered after
// it when another file has that name: nothing is replaced.
TEST(MergeJournalTest, LogKeptAsideTakesAFreeName) {
  testing::MemoryEnv env;
  MergeJournal journal = Failed_Log();
  journal.writes.clear();  // the records are not the point here
  const std::vector<std::string> taken[] = {{}, {"/g/kept.log"}, {"/g/kept.log", "/g/kept-2.log"}};
  const char* expected[] = {"/g/kept.log", "/g/kept-2.log", "/g/kept-3.log"};
  for (std::size_t i = 0; i < std::size(taken); ++i) {
    env.Remove_All("/g");
    env.Remove_All(kHistoryDirName);
    for (const std::string& path : taken[i]) env.Write_File(path, "another log");
    env.Write_File("/g/RSResults0.claimed", "the failed log");
    EXPECT_EQ(Commit_Merge(env, journal).kept_as, expected[i]);
    EXPECT_EQ(env.Read_File(expected[i]), "the failed log");
    for (const std::string& path : taken[i]) EXPECT_EQ(env.Read_File(path), "another log");
    EXPECT_FALSE(env.Exists("/g/RSResults0.claimed"));
    EXPECT_EQ(Decode_Journal(env.Read_File(History_Path(env, 12))), journal);
  }
}

// Several games committed as one step, as an import commits them: each game's entry holds the
// bytes its own journal would have, the records of the later game win, and such a journal cut
// short is reported as the journal, not carried out in part.
TEST(MergeJournalTest, SeveralJournalsCommittedAsOne) {
  testing::MemoryEnv env;
  MergeJournal first = Imported_Game();
  MergeJournal second = Imported_Game();
  second.game->game_id = 13;
  second.writes = {{7, Make_Record("B", 4, 2, 2, 6)}};
  Commit_Merges(env, {first, second});
  EXPECT_EQ(env.Read_File(History_Path(env, 12)), Encode_Journal(first));
  EXPECT_EQ(env.Read_File(History_Path(env, 13)), Encode_Journal(second));
  const std::string stats = env.Read_File("stats.log");
  ASSERT_EQ(stats.size(), 8 * PlayerRecord::kSize);
  EXPECT_EQ(stats.substr(7 * PlayerRecord::kSize),
            std::string(reinterpret_cast<const char*>(second.writes[0].record.bytes().data()),
                        PlayerRecord::kSize));
  EXPECT_FALSE(env.Exists(kJournalFileName));

  std::string cut = "THJ5";
  Put_U32(cut, 1);  // one stats file
  Put_Text(cut, "stats.log");
  Put_U32(cut, 2);  // two records, one of them missing
  Put_U32(cut, 0);
  cut.append(PlayerRecord::kSize, 'x');
  env.Write_File(kJournalFileName, cut);
  const StatsLock lock(env);
  try {
    Complete_Interrupted_Merge(env, lock);
    ADD_FAILURE() << "carried out";
  } catch (const Error& error) {
    EXPECT_EQ(
        std::string(error.what()).rfind("The merge journal \"Tallyhawk.journal\" is damaged", 0),
        0u)
        << error.what();
  }
  EXPECT_TRUE(env.Exists(kJournalFileName));
  EXPECT_EQ(env.Read_File("stats.log"), stats);
}

}  // namespace
}  // namespace tallyhawk
