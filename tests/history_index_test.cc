// The history index: the games of a type or of a player come from it without opening an entry,
// and whatever happened to it or to the entries (gone, cut short, damaged, of another version,
// out of step after a crash or a hand-made change), it answers as the entries do and is mended.
#include "stats/history_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>

#include "recorder/read_results.h"
#include "stats/merge_journal.h"
#include "stats/stats_lock.h"
#include "tests/support/memory_env.h"
#include "tests/support/result_log.h"

namespace tallyhawk {
namespace {

using testing::MemoryEnv;
using testing::Result_Log;

class HistoryIndexTest : public ::testing::Test {
 protected:
  HistoryIndexTest() { env_.Make_Directories("game"); }

  void Record(const std::string& log) {
    env_.Write_File("game/RSResults0.log", log);
    env_.Set_Modified("game/RSResults0.log", env_.Now() - std::chrono::seconds(10));
    ASSERT_TRUE(Read_Results(env_, "game", {.date_text = "12/16/2026"}).errors.empty());
    env_.Advance(std::chrono::minutes(5));
  }
  // Three games of both types, the index built by a first read.
  void Record_Three() {
    Record(Result_Log("Adversarial", {{"2", "Ann", "5", "40", "90", "12"}, {"1", "Bob", "-1"}}));
    Record(Result_Log("Cooperative", {{"1", "Ann", "7"}}));
    Record(Result_Log("Adversarial", {{"3", "Cid", "$10", "70"}, {"1", "Ann", "2", "10"}}));
    Read("Adversarial");
  }
  HistoryRead Read(std::string_view type, const HistoryQuery& query = {}) {
    const StatsLock lock(env_);
    return Read_History_Figures(env_, type, query);
  }
  // What the entries themselves say, logs left out.
  HistoryRead Expected(std::string_view type, const HistoryQuery& query = {}) {
    const StatsLock lock(env_);
    HistoryRead read = Read_History(env_, type, query.after_id);
    for (HistoryGame& game : read.games) game.log.clear();
    std::erase_if(read.games, [&](const HistoryGame& game) {
      return query.player && std::none_of(game.players.begin(), game.players.end(),
                                          [&](const PlayerRecord& player) {
                                            return player.name_view() == *query.player;
                                          });
    });
    return read;
  }
  // The entries that the steps since `from` opened.
  int Entries_Opened(std::size_t from) {
    const std::vector<std::string>& steps = env_.step_log();
    return static_cast<int>(std::count_if(steps.begin() + from, steps.end(), [](const auto& step) {
      return step.starts_with("open ") && step.ends_with(".game");
    }));
  }
  void Expect_Same_As_Entries(std::string_view type, const HistoryQuery& query = {}) {
    const HistoryRead expected = Expected(type, query);
    const HistoryRead read = Read(type, query);
    EXPECT_EQ(read.games, expected.games);
    EXPECT_EQ(read.ids, expected.ids);
    ASSERT_EQ(read.unreadable.size(), expected.unreadable.size());
    for (std::size_t i = 0; i < read.unreadable.size(); ++i) {
      EXPECT_EQ(read.unreadable[i].game_id, expected.unreadable[i].game_id);
      EXPECT_EQ(read.unreadable[i].text, expected.unreadable[i].text);
    }
  }

  MemoryEnv env_;
};

TEST_F(HistoryIndexTest, AnswersFromTheIndexAloneOnceItIsInStep) {
  Record_Three();
  Record(Result_Log("Adversarial", {{"1", "Dee", "4"}}));  // appended as it enters the history
  const std::size_t from = env_.step_log().size();
  const HistoryRead read = Read("Adversarial");
  EXPECT_EQ(Entries_Opened(from), 0);
  EXPECT_EQ(read.games, Expected("Adversarial").games);
  EXPECT_EQ(read.ids, (std::vector<std::uint32_t>{1, 2, 3, 4}));

  const std::size_t from_player = env_.step_log().size();
  const HistoryRead ann = Read("Adversarial", {.player = "Ann"});
  EXPECT_EQ(Entries_Opened(from_player), 0);
  ASSERT_EQ(ann.games.size(), 2u);
  EXPECT_EQ(ann.games[0].game_id, 1u);
  EXPECT_EQ(ann.games[1].game_id, 3u);
  Expect_Same_As_Entries("Adversarial", {.after_id = 1, .player = "Ann"});
  Expect_Same_As_Entries("Adversarial", {.player = "An"});  // a part of a name is no name
  Expect_Same_As_Entries("Cooperative");
  EXPECT_EQ(Read("").games.size(), 4u) << "every type";
}

TEST_F(HistoryIndexTest, ListsTheHistoryOnlyWhenItsFolderChangedSinceTheLastLook) {
  const auto listings = [this](auto read) {
    const std::size_t from = env_.step_log().size();
    read();
    const std::vector<std::string>& steps = env_.step_log();
    return std::count_if(steps.begin() + from, steps.end(),
                         [](const auto& step) { return step.starts_with("list "); });
  };
  Record_Three();  // its read wrote the index whole, which changed the folder
  EXPECT_EQ(listings([&] { Read("Adversarial"); }), 1);
  EXPECT_EQ(listings([&] { Expect_Same_As_Entries("Adversarial", {.player = "Ann"}); }), 1)
      << "only the entries' own read lists";
  EXPECT_EQ(listings([&] { Read(""); }), 0);

  Record(Result_Log("Adversarial", {{"1", "Dee", "4"}}));
  EXPECT_EQ(listings([&] { Expect_Same_As_Entries("Adversarial"); }), 2);
  EXPECT_EQ(listings([&] { Read("Adversarial"); }), 0);

  class Stampless final : public EnvWrapper {
   public:
    using EnvWrapper::EnvWrapper;
    std::optional<DirectoryStamp> Directory_Stamp(const std::string&) override { return {}; }
  } stampless(env_);
  const StatsLock lock(env_);
  EXPECT_EQ(listings([&] { Read_History_Figures(stampless, "Adversarial"); }), 1)
      << "a folder without a stamp is listed every time";
}

TEST_F(HistoryIndexTest, AnIndexOutOfStepGivesTheEntriesAnswerAndIsMended) {
  const auto cut_last_bytes = [](MemoryEnv& env) {
    const std::string bytes = env.Read_File(History_Index_Path(env));
    env.Write_File(History_Index_Path(env), bytes.substr(0, bytes.size() - 5));
  };
  const auto flip_a_figure = [](MemoryEnv& env) {
    std::string bytes = env.Read_File(History_Index_Path(env));
    bytes[bytes.size() / 2] ^= 0x10;
    env.Write_File(History_Index_Path(env), bytes);
  };
  const auto other_version = [](MemoryEnv& env) {
    std::string bytes = env.Read_File(History_Index_Path(env));
    bytes[3] = '9';
    env.Write_File(History_Index_Path(env), bytes);
  };
  const auto entry_removed = [](MemoryEnv& env) { env.Remove_All(History_Path(env, 1)); };
  // Entries change only by a rename over them, as the recorder and a file-sync tool write them.
  const auto replace_entry = [](MemoryEnv& env, std::uint32_t id, const std::string& bytes) {
    env.Write_File("copy", bytes);
    env.Rename("copy", History_Path(env, id));
  };
  const auto entry_damaged = [&](MemoryEnv& env) {
    replace_entry(env, 3, env.Read_File(History_Path(env, 3)).substr(0, 40));
  };
  const auto entry_put_back = [this](MemoryEnv& env) {
    const std::string entry = env.Read_File(History_Path(env, 1));
    env.Remove_All(History_Path(env, 1));
    Read("Adversarial");
    env.Write_File(History_Path(env, 1), entry);
  };
  const auto entry_replaced = [&](MemoryEnv& env) {  // a file-sync tool's copy of another game
    std::string entry = env.Read_File(History_Path(env, 3));
    entry += std::string(1, '\0');  // not a whole journal: damaged
    replace_entry(env, 3, entry);
  };
  // The index as a version before the seen block wrote it: its records right after the magic.
  const auto older_version = [](char version) {
    return [version](MemoryEnv& env) {
      std::string bytes = env.Read_File(History_Index_Path(env));
      bytes.erase(4, 48);
      bytes[3] = version;
      env.Write_File(History_Index_Path(env), bytes);
    };
  };
  const auto index_lacks_newest = [this](MemoryEnv& env) {  // a crash after the entry
    const std::string index = env.Read_File(History_Index_Path(env));
    Record(Result_Log("Adversarial", {{"1", "Eve", "9"}}));
    env.Write_File(History_Index_Path(env), index);
  };
  const struct {
    const char* what;
    std::function<void(MemoryEnv&)> change;
  } cases[] = {
      {"index missing", [](MemoryEnv& env) { env.Remove_All(History_Index_Path(env)); }},
      {"index cut short", cut_last_bytes},
      {"index damaged", flip_a_figure},
      {"index of another version", other_version},
      {"index of the version before the seen block", older_version('2')},
      {"index of the version before origins", older_version('1')},
      {"index not a file",
       [](MemoryEnv& env) {
         env.Remove_All(History_Index_Path(env));
         env.Make_Directories(History_Index_Path(env));
       }},
      {"entry removed", entry_removed},
      {"entry damaged", entry_damaged},
      {"entry put back", entry_put_back},
      {"entry replaced", entry_replaced},
      {"index lacks the newest entry", index_lacks_newest},
  };
  // Each change made to an index just built, and to one a later read found in step with the
  // folder, which the next read trusts while the folder keeps its stamp.
  for (const auto& c : cases)
    for (const bool seen : {false, true}) {
      SCOPED_TRACE(c.what + std::string(seen ? ", index seen in step" : ""));
      env_.Remove_All(".");
      env_.Make_Directories("game");
      Record_Three();
      if (seen) Read("Adversarial");
      c.change(env_);
      Expect_Same_As_Entries("Adversarial");
      Expect_Same_As_Entries("Adversarial", {.player = "Ann"});
      Expect_Same_As_Entries("Cooperative", {.after_id = 1});
      if (env_.Inspect(History_Index_Path(env_)).kind == EntryKind::kDirectory) continue;
      const HistoryRead unreadable = Expected("Adversarial");
      const std::size_t from = env_.step_log().size();
      Read("Adversarial");
      EXPECT_EQ(Entries_Opened(from), static_cast<int>(unreadable.unreadable.size()))
          << "mended: only the unreadable entries are read again";
      EXPECT_TRUE(env_.Read_File(History_Index_Path(env_)).starts_with("THX3"));
    }
}

TEST_F(HistoryIndexTest, KeepsRecordsThatAreNotTheReadersOwnByteForByte) {
  // An entry whose figures are not those of a block of a log (derived values set, bytes after
  // the name), as another recorder may have written them.
  HistoryGame game{.game_id = 1,
                   .recorded = 1'700'000'000,
                   .game_type = "Adversarial",
                   .date_text = "01/02/2023",
                   .players = {},
                   .statuses = {"1", "weird status"},
                   .log = "log bytes",
                   .failure = "why it stopped"};
  PlayerRecord odd;
  odd.bytes().fill(0x41);
  odd.set_name("Odd");
  PlayerRecord plain;
  plain.set_name("Plain");
  plain.set_kills(-3);
  plain.set_deaths(1);
  plain.set_games(1);
  plain.set_date("01/02/2023");
  game.players = {odd, plain};
  env_.Write_File(History_Path(env_, 1),
                  Encode_Journal({.stats_path = "stats.log",
                                  .writes = {},
                                  .disposal = {LogDisposal::Kind::kHistory, "x", ""},
                                  .game = game}));
  Read("Adversarial");  // builds the index
  const std::size_t from = env_.step_log().size();
  const HistoryRead read = Read("Adversarial");
  EXPECT_EQ(Entries_Opened(from), 0);
  game.log.clear();
  EXPECT_EQ(read.games, std::vector<HistoryGame>{game});
}

}  // namespace
}  // namespace tallyhawk
