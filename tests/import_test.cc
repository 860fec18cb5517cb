// Importing another recorder's history: games recorded in two working directories (kept in
// memory) and imported each way, twice and in both orders; identities kept along a chain of
// imports; a game with the same log bytes passed over; an entry half-copied by a sync tool taken
// only once whole; rebuild and undo seeing imported games; `tallyhawk import` itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "recorder/read_results.h"
#include "stats/history.h"
#include "stats/history_entries.h"
#include "stats/history_index.h"
#include "stats/merge.h"
#include "stats/recorder_id.h"
#include "tests/support/memory_env.h"
#include "tests/support/result_log.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"
#include "utilities/import_history.h"
#include "utilities/maintenance.h"
#include "utilities/replay.h"

namespace tallyhawk {
namespace {

using testing::LogBlock;
using testing::MemoryEnv;
using testing::Parse_Records;
using testing::Records_Bytes;
using testing::Result_Log;
using testing::Run_Command;

constexpr const char* kDate = "12/16/2026";

struct Game {
  const char* type;
  std::vector<LogBlock> blocks;
};

// Games of two servers: "/a" and "/b" share players.
const std::vector<Game> kGamesOfA = {
    {"Adversarial", {{"2", "Hawk", "3", "40", "100", "9"}, {"1", "Solo", "1", "10", "5", "1"}}},
    {"Cooperative", {{"1", "Hawk", "7", "70", "50", "2"}}},
};
const std::vector<Game> kGamesOfB = {
    {"Adversarial", {{"1", "Hawk", "5", "60", "80", "7"}, {"3", "Raven", "0", "0", "1", "1"}}},
    {"Adversarial", {{"0", "Solo", "2", "20", "3", "3"}, {"2", "Raven", "4", "30", "9", "2"}}},
};

class ImportTest : public ::testing::Test {
 protected:
  // Records `games` in the working directory `dir`, as the recorder does.
  void Record(const std::string& dir, const std::vector<Game>& games) {
    In(dir);
    env_.Make_Directories("game");
    for (const Game& game : games) {
      env_.Write_File("game/RSResults0.log", Result_Log(game.type, game.blocks));
      env_.Set_Modified("game/RSResults0.log", env_.Now() - std::chrono::seconds(10));
      const auto pass = Read_Results(env_, "game", {.date_text = kDate});
      ASSERT_TRUE(pass.errors.empty()) << pass.errors.front();
      env_.Advance(std::chrono::minutes(30));
    }
  }

  Imported Import(const std::string& into, const std::string& from, bool dry_run = false) {
    In(into);
    return Import_History(env_, from + "/Tallyhawk.history", {.dry_run = dry_run});
  }

  void In(const std::string& dir) {
    env_.Make_Directories(dir);
    env_.Change_Working_Directory(dir);
  }

  // The stats file of `type` in `dir`, its records sorted by name: the same games merged in
  // another order give the same figures.
  std::vector<std::string> Sorted_Records(const std::string& dir, const std::string& file) {
    std::vector<std::string> records;
    for (const PlayerRecord& record : Parse_Records(env_.Read_File(dir + "/" + file)))
      records.push_back(Records_Bytes({record}));
    std::sort(records.begin(), records.end());
    return records;
  }

  // The imported entries of `dir`'s history: their origins.
  std::vector<GameOrigin> Origins(const std::string& dir) {
    In(dir);
    std::vector<GameOrigin> origins;
    for (const std::uint32_t id : History_Entry_Ids(env_)) {
      const EntryRead entry = Read_History_Entry(env_, id);
      if (entry.game && entry.game->origin) origins.push_back(*entry.game->origin);
    }
    return origins;
  }

  RecorderId Id_Of(const std::string& dir) {
    return *Read_Recorder_Id(env_, dir + "/Tallyhawk.history");
  }

  MemoryEnv env_;
};

// The model: every game of both servers merged once, records sorted by name.
std::vector<std::string> Model(const std::string& type) {
  MergedRecords merged({}, {});
  for (const auto* games : {&kGamesOfA, &kGamesOfB}) {
    for (const Game& game : *games) {
      if (game.type != type) continue;
      MemoryEnv scratch;  // the reader's records of the log
      scratch.Make_Directories("game");
      scratch.Write_File("game/RSResults0.log", Result_Log(game.type, game.blocks));
      scratch.Set_Modified("game/RSResults0.log", scratch.Now() - std::chrono::seconds(10));
      Read_Results(scratch, "game", {.date_text = kDate});
      merged.Merge_Game(Read_History(scratch, type).games.at(0).players);
    }
  }
  std::vector<std::string> records;
  for (const PlayerRecord& record : merged.records()) records.push_back(Records_Bytes({record}));
  std::sort(records.begin(), records.end());
  return records;
}

TEST_F(ImportTest, TwoRecordersImportEachOtherInBothOrdersAndTwice) {
  struct Step {
    const char* into;
    const char* from;
    std::size_t imported;
    std::size_t already_here;
  };
  const struct {
    const char* name;
    std::vector<Step> steps;
  } orders[] = {
      {"a first", {{"/a", "/b", 2, 0}, {"/b", "/a", 2, 2}, {"/a", "/b", 0, 4}, {"/b", "/a", 0, 4}}},
      {"b first", {{"/b", "/a", 2, 0}, {"/a", "/b", 2, 2}, {"/b", "/a", 0, 4}, {"/a", "/b", 0, 4}}},
  };
  for (const auto& order : orders) {
    SCOPED_TRACE(order.name);
    env_.Remove_All("/a");
    env_.Remove_All("/b");
    Record("/a", kGamesOfA);
    Record("/b", kGamesOfB);
    for (const Step& step : order.steps) {
      SCOPED_TRACE(std::string(step.into) + " from " + step.from);
      const Imported imported = Import(step.into, step.from);
      EXPECT_EQ(imported.imported, step.imported);
      EXPECT_EQ(imported.already_here, step.already_here);
      EXPECT_TRUE(imported.unreadable.empty());
    }
    for (const char* dir : {"/a", "/b"}) {
      SCOPED_TRACE(dir);
      EXPECT_EQ(Sorted_Records(dir, "stats.log"), Model("Adversarial"));
      EXPECT_EQ(Sorted_Records(dir, "coop_stats.log"), Model("Cooperative"));
      EXPECT_EQ(Origins(dir).size(), 2u);
      In(dir);
      for (const char* type : {"Adversarial", "Cooperative"}) {
        const std::string file =
            type == std::string("Adversarial") ? "stats.log" : "coop_stats.log";
        const std::string recorded = env_.Read_File(file);
        Rebuild_Stats_File(env_, type);
        EXPECT_EQ(env_.Read_File(file), recorded) << "not what a rebuild writes: " << type;
      }
    }
  }
}

TEST_F(ImportTest, GamesKeepTheirIdentityAlongAChainOfImports) {
  Record("/a", kGamesOfA);
  Record("/b", kGamesOfB);
  Import("/a", "/b");
  const RecorderId a = Id_Of("/a");
  const RecorderId b = Id_Of("/b");
  EXPECT_NE(a, b);
  const std::vector<GameOrigin> from_b = {{b, 1}, {b, 2}};
  EXPECT_EQ(Origins("/a"), from_b);

  // C has A's games and, through A, B's; each keeps the recorder that recorded it.
  const Imported into_c = Import("/c", "/a");
  EXPECT_EQ(into_c.imported, 4u);
  const std::vector<GameOrigin> in_c = {{a, 1}, {a, 2}, {b, 1}, {b, 2}};
  EXPECT_EQ(Origins("/c"), in_c);
  // B takes A's games from C and knows its own.
  const Imported into_b = Import("/b", "/c");
  EXPECT_EQ(into_b.imported, 2u);
  EXPECT_EQ(into_b.already_here, 2u);
  EXPECT_EQ(Id_Of("/a"), a) << "an id is made once";
  // The index gives the same origins as the entries.
  In("/c");
  std::vector<GameOrigin> indexed;
  for (const HistoryGame& game : Read_History_Figures(env_, "").games)
    indexed.push_back(game.origin.value());
  EXPECT_EQ(indexed, in_c);
}

TEST_F(ImportTest, AGameWithTheSameLogBytesIsPassedOver) {
  Record("/a", kGamesOfA);
  Record("/b", {kGamesOfA[0], kGamesOfB[0]});  // the same log recorded by another server
  const Imported imported = Import("/a", "/b");
  EXPECT_EQ(imported.imported, 1u);
  EXPECT_EQ(imported.already_here, 1u);
}

TEST_F(ImportTest, AnEntryHalfCopiedBySyncIsTakenOnceWhole) {
  Record("/b", kGamesOfB);
  // A sync tool's copy of B's history, its newest entry cut short.
  env_.Make_Directories("/copy/Tallyhawk.history");
  for (const std::string& name : env_.List("/b/Tallyhawk.history"))
    env_.Write_File("/copy/Tallyhawk.history/" + name,
                    env_.Read_File("/b/Tallyhawk.history/" + name));
  const std::string whole = env_.Read_File("/copy/Tallyhawk.history/00000002.game");
  env_.Write_File("/copy/Tallyhawk.history/00000002.game", whole.substr(0, whole.size() / 2));

  Imported imported = Import("/a", "/copy");
  EXPECT_EQ(imported.imported, 1u);
  EXPECT_EQ(imported.already_here, 0u);
  ASSERT_EQ(imported.unreadable.size(), 1u);
  EXPECT_EQ(imported.unreadable[0].game_id, 2u);

  env_.Write_File("/copy/Tallyhawk.history/00000002.game", whole);
  imported = Import("/a", "/copy");
  EXPECT_EQ(imported.imported, 1u);
  EXPECT_EQ(imported.already_here, 1u);
  EXPECT_EQ(Sorted_Records("/a", "stats.log"), Sorted_Records("/b", "stats.log"));
}

TEST_F(ImportTest, UndoMergesImportedGamesAgain) {
  Record("/a", kGamesOfA);
  Record("/b", kGamesOfB);
  In("/a");
  const std::string before = env_.Read_File("stats.log");
  Delete_Player(env_, "stats.log", "Solo");
  Import("/a", "/b");
  Undo_Backup(env_, "Adversarial", 1);
  const std::string undone = env_.Read_File("stats.log");
  EXPECT_NE(undone, before);
  Rebuild_Stats_File(env_, "Adversarial");
  EXPECT_EQ(env_.Read_File("stats.log"), undone);
  EXPECT_EQ(Sorted_Records("/a", "stats.log"), Model("Adversarial"));
}

TEST_F(ImportTest, ImportCommand) {
  Record("/a", kGamesOfA);
  Record("/b", kGamesOfB);
  In("/a");
  const std::vector<std::string> tree = env_.Tree("/");
  std::map<std::string, std::string> files;
  for (const std::string& name : tree)
    if (env_.Inspect("/" + name).kind == EntryKind::kRegular)
      files[name] = env_.Read_File("/" + name);

  auto dry = Run_Command(env_, {"import", "--from", "/b/Tallyhawk.history", "--dry-run"});
  EXPECT_EQ(dry.status, 0) << dry.err;
  EXPECT_EQ(dry.out, "2 games would be imported, 0 already here.\n");
  EXPECT_EQ(env_.Tree("/"), tree) << "a dry run made or removed a file";
  for (const auto& [name, bytes] : files) EXPECT_EQ(env_.Read_File("/" + name), bytes) << name;

  auto run = Run_Command(env_, {"import", "--from=/b/Tallyhawk.history"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "2 games imported, 0 already here.\n");
  run = Run_Command(env_, {"import", "--from", "/b/Tallyhawk.history"});
  EXPECT_EQ(run.out, "0 games imported, 2 already here.\n");

  const struct {
    std::vector<std::string> args;
    int status;
    const char* error;
  } errors[] = {
      {{"import"}, 2, "missing --from DIR"},
      {{"import", "--from"}, 2, "option --from needs a value"},
      {{"import", "--from", "/b/Tallyhawk.history", "more"}, 2, "unexpected argument 'more'"},
      {{"import", "--from", "/nowhere"}, 1, "The history folder \"/nowhere\" does not exist"},
      {{"import", "--from", "/a/stats.log"}, 1, "\"/a/stats.log\" is not a history folder"},
  };
  for (const auto& error : errors) {
    SCOPED_TRACE(error.args.back());
    const auto result = Run_Command(env_, error.args);
    EXPECT_EQ(result.status, error.status);
    EXPECT_NE(result.err.find(error.error), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
  }
}

// What stops an import before it merges anything: a damaged recorder id, and an entry here
// that cannot be read, whose game may be one of those to import.
TEST_F(ImportTest, WhatStopsAnImport) {
  const struct {
    const char* name;
    const char* path;
    const char* content;
  } cases[] = {
      {"damaged id", "/b/Tallyhawk.history/recorder", "not an id"},
      {"damaged entry here", "/a/Tallyhawk.history/00000001.game", "THJ3"},
  };
  for (const auto& fault : cases) {
    SCOPED_TRACE(fault.name);
    env_.Remove_All("/a");
    env_.Remove_All("/b");
    Record("/a", {kGamesOfB[0]});
    Record("/b", kGamesOfB);
    In("/a");
    const std::string before = env_.Read_File("stats.log");
    env_.Write_File(fault.path, fault.content);
    EXPECT_THROW(Import("/a", "/b"), Error);
    EXPECT_EQ(env_.Read_File("/a/stats.log"), before);
  }
}

}  // namespace
}  // namespace tallyhawk
