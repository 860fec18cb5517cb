#include "stats/merge_journal.h"

#include <gtest/gtest.h>

#include "stats/error.h"
#include "tests/support/temp_dir.h"

namespace tallyhawk {
namespace {

using testing::Make_Record;

TEST(MergeJournalTest, EncodesAndDecodes) {
  MergeJournal journal{"stats.log",
                       {{0, Make_Record("A", 1, 0, 1, 1)}, {7, Make_Record("B", 2, 1, 1, 3)}},
                       {LogDisposal::Kind::kRename, "/g/RSResults0.claimed", "/g/kept.log"}};
  EXPECT_EQ(Decode_Journal(Encode_Journal(journal)), journal);
}

TEST(MergeJournalTest, DamagedJournalIsAnError) {
  const std::string bytes = Encode_Journal({"stats.log", {{0, Make_Record("A", 1, 0, 1, 1)}}, {}});
  for (std::size_t cut = 0; cut < bytes.size(); cut += 7)
    EXPECT_THROW(Decode_Journal(bytes.substr(0, cut)), Error) << cut;
  EXPECT_THROW(Decode_Journal(bytes + "x"), Error);
}

}  // namespace
}  // namespace tallyhawk
