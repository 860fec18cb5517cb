#include "stats/merge_journal.h"

#include <gtest/gtest.h>

#include "stats/error.h"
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

TEST(MergeJournalTest, EncodesAndDecodes) {
  const MergeJournal journals[] = {
      {"stats.log",
       {{0, Make_Record("A", 1, 0, 1, 1)}, {7, Make_Record("B", 2, 1, 1, 3)}},
       {LogDisposal::Kind::kRename, "/g/RSResults0.claimed", "/g/kept.log"},
       std::nullopt},
      Recorded_Game(),
  };
  for (const MergeJournal& journal : journals)
    EXPECT_EQ(Decode_Journal(Encode_Journal(journal)), journal);
}

TEST(MergeJournalTest, AJournalOfThePreviousVersionIsStillRead) {
  MergeJournal journal{"stats.log",
                       {{3, Make_Record("A", 1, 0, 1, 1)}},
                       {LogDisposal::Kind::kRemove, "/g/RSResults0.claimed", ""},
                       std::nullopt};
  std::string v1 = Encode_Journal(journal);
  v1[3] = '1';               // "THJ1"
  v1.resize(v1.size() - 4);  // had no game section
  EXPECT_EQ(Decode_Journal(v1), journal);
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

}  // namespace
}  // namespace tallyhawk
