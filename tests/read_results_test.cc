#include "recorder/read_results.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "base/error.h"
#include "recorder/record_loop.h"
#include "stats/merge_journal.h"
#include "tests/support/memory_env.h"
#include "tests/support/result_log.h"
#include "tests/support/temp_dir.h"

namespace tallyhawk {
namespace {

using testing::LogBlock;
using testing::MemoryEnv;
using testing::Names;
using testing::Parse_Records;
using testing::Result_Log;

class ReadResultsTest : public ::testing::Test {
 protected:
  ReadResultsTest() { env_.Make_Directories(game_); }

  // Empties the working directory but for an empty game directory.
  void Fresh() {
    env_.Remove_All(".");
    env_.Make_Directories(game_);
  }
  // Puts the fixture log `name` at `path`.
  void Put(const char* name, const std::string& path) {
    env_.Write_File(path, testing::Read_File(std::string(TALLYHAWK_FIXTURES "/") + name));
  }
  PassOutcome Pass() { return Read_Results(env_, game_, {.date_text = "12/16/2026"}); }
  // A pass that records exactly one game and meets no error: its number of players.
  std::size_t Players_Of_One_Game() {
    const PassOutcome outcome = Pass();
    EXPECT_EQ(outcome.errors, std::vector<std::string>{});
    EXPECT_EQ(outcome.recorded.size(), 1u);
    return outcome.recorded.empty() ? 0 : outcome.recorded[0].players;
  }
  // The one error of a pass that records nothing.
  std::string Error_Of_Pass() {
    const PassOutcome outcome = Pass();
    EXPECT_TRUE(outcome.recorded.empty());
    EXPECT_EQ(outcome.errors.size(), 1u);
    return outcome.errors.empty() ? "" : outcome.errors[0];
  }
  // Names of the claimed games waiting in the queue.
  std::vector<std::string> Queue() {
    std::vector<std::string> queue;
    for (const std::string& name : Game_Files())
      if (name.ends_with(".claimed")) queue.push_back(name);
    return queue;
  }
  std::vector<PlayerRecord> Stats(const char* name = "stats.log") {
    return Parse_Records(env_.Read_File(name));
  }
  std::vector<std::string> Game_Files() {
    std::vector<std::string> names;
    for (const std::string& name : env_.Tree(game_))
      if (name.find('/') == std::string::npos) names.push_back(name);
    return names;
  }
  // Sets the modification time `seconds` in the past (negative: in the future).
  void Age(const std::string& path, int seconds) {
    env_.Set_Modified(path, env_.Now() - std::chrono::seconds(seconds));
  }

  MemoryEnv env_;
  const std::string game_ = "/work/game";
  const std::string log_ = game_ + "/RSResults0.log";
};

TEST_F(ReadResultsTest, MergesTheLogAndRemovesIt) {
  Put("adversarial_4.log", log_);
  const PassOutcome outcome = Pass();
  ASSERT_EQ(outcome.recorded.size(), 1u);
  EXPECT_EQ(outcome.recorded[0].game_type, "Adversarial");
  EXPECT_EQ(outcome.recorded[0].players, 4u);
  EXPECT_TRUE(outcome.errors.empty());
  EXPECT_TRUE(Game_Files().empty());
  const auto records = Stats();
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0].name(), "Hawkeye");
  EXPECT_EQ(records[0].skill(), 7 * 100 / 2 + 45);
  EXPECT_FALSE(env_.Exists("Tallyhawk.journal"));

  Put("cooperative_2.log", log_);
  Pass();
  EXPECT_EQ(Stats("coop_stats.log").size(), 2u);
  EXPECT_EQ(Stats().size(), 4u);
}

TEST_F(ReadResultsTest, DeletesTheOtherLogsAndMergesNothingWithoutLogZero) {
  env_.Write_File(game_ + "/RSResults3.log", "old");
  env_.Write_File(game_ + "/RSResults9.log", "old");
  env_.Write_File(game_ + "/RSResults10.log", "not ours");
  const PassOutcome outcome = Pass();
  EXPECT_TRUE(outcome.recorded.empty());
  EXPECT_TRUE(outcome.errors.empty());
  EXPECT_EQ(Game_Files(), std::vector<std::string>{"RSResults10.log"});
  EXPECT_FALSE(env_.Exists("stats.log"));
}

// A pass takes the lock only for a claimed game or a merge a crash interrupted: the recorder's
// passes while the game is played or writing its log leave the stats files to the utilities.
TEST_F(ReadResultsTest, APassWithNothingToDoTakesNoLock) {
  const auto locked = [&] {
    const std::vector<std::string>& steps = env_.step_log();
    return std::find(steps.begin(), steps.end(), "lock Tallyhawk.lock") != steps.end();
  };
  const struct {
    const char* what;
    std::function<void()> lay_out;
    bool locks;
  } cases[] = {
      {"no log", [] {}, false},
      {"a finished log", [&] { env_.Write_File(log_, Result_Log("Adversarial", {})); }, true},
      {"a claimed log", [&] { Put("adversarial_4.log", game_ + "/RSResults0-1-0001.claimed"); },
       true},
      {"a journal a crash left", [&] { env_.Write_File(kJournalFileName, "THJ3"); }, true},
      {"a log the game is writing (the last: its writers stay set)",
       [&] {
         env_.Write_File(log_, Result_Log("Adversarial", {}));
         env_.Set_Writers(log_, Writers::kSome);
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    c.lay_out();
    env_.Fail_At(0);
    Pass();
    EXPECT_EQ(locked(), c.locks);
  }
}

TEST_F(ReadResultsTest, HeaderOnlyLogIsRemovedAndMergesNothing) {
  env_.Write_File(log_, Result_Log("Adversarial", {}));
  EXPECT_EQ(Players_Of_One_Game(), 0u);
  EXPECT_TRUE(Game_Files().empty());
  EXPECT_FALSE(env_.Exists("stats.log"));
}

TEST_F(ReadResultsTest, FailingLogKeepsEarlierPlayersAndIsKeptAside) {
  Put("bad_kills.log", log_);
  Age(log_, 10);  // the game is done with it
  const std::string text = Error_Of_Pass();
  EXPECT_EQ(text.rfind("'abc' is not a valid integer value", 0), 0u) << text;
  EXPECT_NE(text.find("RSResults0-failed-"), std::string::npos) << text;
  ASSERT_EQ(Stats().size(), 1u);
  EXPECT_EQ(Stats()[0].name(), "Nomad");
  const auto files = Game_Files();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].rfind("RSResults0-failed-", 0), 0u);
  EXPECT_EQ(env_.Read_File(game_ + "/" + files[0]),
            testing::Read_File(TALLYHAWK_FIXTURES "/bad_kills.log"));

  const PassOutcome again = Pass();
  EXPECT_TRUE(again.recorded.empty() && again.errors.empty()) << "a kept log is never read again";
  EXPECT_EQ(Stats()[0].games(), 1);
}

TEST_F(ReadResultsTest, UnknownGameTypeMergesNothingAndKeepsTheLog) {
  env_.Write_File(log_, Result_Log("Deathmatch", {{"1", "A", "1", "1", "1", "1"}}));
  EXPECT_NE(Error_Of_Pass().find("is not a game type"), std::string::npos);
  EXPECT_FALSE(env_.Exists("stats.log"));
  EXPECT_EQ(Game_Files().size(), 1u);
  EXPECT_FALSE(env_.Exists(log_));
}

// What a log the game may still be writing looks like, and whether a pass waits for it: a log
// that looks whole is taken as soon as nobody holds it open (2 s after its last change where
// that cannot be told); one that looks unfinished, which a game that closes the log between
// pieces leaves, waits 30 s after its last change.
TEST_F(ReadResultsTest, LogTheGameMayStillBeWritingWaits) {
  const std::string whole =
      Result_Log("Adversarial", {{"1", "A", "12", "1", "1", "1"}, {"1", "B", "2", "2", "2", "2"}});
  const std::size_t first_block_end = whole.find("--------", whole.find("End "));
  const std::string in_number = whole.substr(0, whole.find("12 ") + 1);
  const std::string cut_short = whole.substr(0, whole.size() - 30);
  struct Case {
    const char* what;
    std::string content;
    int age_seconds;  // negative: a modification time in the future
    Writers writers;
    bool waits;
  };
  constexpr Writers kNone = Writers::kNone, kSome = Writers::kSome, kUnknown = Writers::kUnknown;
  const Case cases[] = {
      {"whole, closed", whole, 0, kNone, false},
      {"whole, still open", whole, 0, kSome, true},
      {"whole, still open long after its last change", whole, 60, kSome, true},
      {"cut at a block boundary, still open", whole.substr(0, first_block_end), 0, kSome, true},
      {"cut at a block boundary, closed", whole.substr(0, first_block_end), 0, kNone, false},
      {"whole with a value that does not convert, closed",
       Result_Log("Adversarial", {{"1", "A", "abc", "1", "1", "1"}}), 0, kNone, false},
      {"cut inside a number line", in_number, 0, kNone, true},
      {"cut in the middle of a block", cut_short, 0, kNone, true},
      {"last line end missing", whole.substr(0, whole.size() - 2), 0, kNone, true},
      {"cut between CR and LF", whole.substr(0, whole.size() - 1), 0, kNone, false},
      {"cut inside a number line, closed for a pause of 10 s", in_number, 10, kNone, true},
      {"cut inside a number line, unchanged for 29 s", in_number, 29, kNone, true},
      {"cut inside a number line, unchanged for 30 s", in_number, 30, kNone, false},
      {"cut short, changed a second from now", cut_short, -1, kNone, true},
      {"cut short, changed an hour from now", cut_short, -3600, kNone, false},
      {"whole, writers unknown, changed a second ago", whole, 1, kUnknown, true},
      {"whole, writers unknown, unchanged for 2 s", whole, 2, kUnknown, false},
      {"cut short, writers unknown, unchanged for 10 s", cut_short, 10, kUnknown, true},
      {"cut short, writers unknown, unchanged for 30 s", cut_short, 30, kUnknown, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    env_.Write_File(log_, c.content);
    Age(log_, c.age_seconds);
    env_.Set_Writers(log_, c.writers);
    const PassOutcome outcome = Pass();
    EXPECT_EQ(outcome.waiting, c.waits);
    EXPECT_EQ(env_.Exists(log_), c.waits);
    if (c.waits) {
      EXPECT_TRUE(outcome.recorded.empty() && outcome.errors.empty());
      EXPECT_EQ(env_.Read_File(log_), c.content);
    }
  }
}

// Another recorder on the same game directory (working in another directory) takes the name a
// pass chose for a log, between the choice and the rename: the pass takes the next free name and
// replaces nothing, so neither recorder's game is lost.
TEST_F(ReadResultsTest, ANameAnotherRecorderTookMeanwhileIsNotReplaced) {
  class RivalRecorder final : public EnvWrapper {
   public:
    RivalRecorder(MemoryEnv& env, std::string kind, std::string rival_log)
        : EnvWrapper(env), env_(env), kind_(std::move(kind)), rival_log_(std::move(rival_log)) {}
    void Rename(const std::string& from, const std::string& to) override {
      Takes(to);
      EnvWrapper::Rename(from, to);
    }
    RenameOutcome Rename_No_Replace(const std::string& from, const std::string& to) override {
      Takes(to);
      return EnvWrapper::Rename_No_Replace(from, to);
    }

   private:
    void Takes(const std::string& name) {
      if (taken_ || name.find(kind_) == std::string::npos) return;
      env_.Write_File(name, rival_log_);
      taken_ = true;
    }
    MemoryEnv& env_;
    std::string kind_;
    std::string rival_log_;
    bool taken_ = false;
  };
  const std::string cooperative = testing::Read_File(TALLYHAWK_FIXTURES "/cooperative_2.log");

  // A claim: the rival's claimed game is merged by whichever pass comes first.
  Put("adversarial_4.log", log_);
  RivalRecorder claims(env_, ".claimed", cooperative);
  const PassOutcome outcome = Read_Results(claims, game_, {.date_text = "12/16/2026"});
  EXPECT_EQ(outcome.errors, std::vector<std::string>{});
  EXPECT_EQ(outcome.recorded.size(), 2u);
  EXPECT_EQ(Stats().size(), 4u);
  EXPECT_EQ(Stats("coop_stats.log").size(), 2u);
  EXPECT_TRUE(Game_Files().empty());

  // A log kept aside: the rival's kept log stays as it was.
  Fresh();
  Put("bad_kills.log", game_ + "/RSResults0-20000101-000000-0001.claimed");
  RivalRecorder keeps(env_, "-failed-", "the rival's failed log");
  const std::vector<std::string> errors =
      Read_Results(keeps, game_, {.date_text = "12/16/2026"}).errors;
  ASSERT_EQ(errors.size(), 1u);
  const std::string kept = "RSResults0-failed-20261216-120000";
  EXPECT_NE(errors[0].find(kept + "-2.log\")"), std::string::npos) << errors[0];
  EXPECT_EQ(Game_Files(), (std::vector<std::string>{kept + "-2.log", kept + ".log"}));
  EXPECT_EQ(env_.Read_File(game_ + "/" + kept + ".log"), "the rival's failed log");
  EXPECT_EQ(env_.Read_File(game_ + "/" + kept + "-2.log"),
            testing::Read_File(TALLYHAWK_FIXTURES "/bad_kills.log"));
}

// Another recorder claims the log between this pass's look and its rename, and the game writes
// its next log right after: the pass lets the log go without an error and leaves the next one.
TEST_F(ReadResultsTest, ALogAnotherRecorderClaimedFirstIsNoError) {
  class RivalClaimsFirst final : public EnvWrapper {
   public:
    RivalClaimsFirst(MemoryEnv& env, std::string log) : EnvWrapper(env), env_(env), log_(log) {}
    RenameOutcome Rename_No_Replace(const std::string& from, const std::string& to) override {
      if (from != log_ || done_) return EnvWrapper::Rename_No_Replace(from, to);
      done_ = true;
      env_.Rename(from, env_.Beside(from, "RSResults0-rival.claimed.elsewhere"));
      struct NextLog {  // written once the rename is over, however it ends
        MemoryEnv& env;
        const std::string& log;
        ~NextLog() { env.Write_File(log, "the game's next log"); }
      } next{env_, log_};
      return EnvWrapper::Rename_No_Replace(from, to);
    }

   private:
    MemoryEnv& env_;
    std::string log_;
    bool done_ = false;
  };
  Put("adversarial_4.log", log_);
  RivalClaimsFirst rival(env_, log_);
  const PassOutcome outcome = Read_Results(rival, game_, {.date_text = "12/16/2026"});
  EXPECT_EQ(outcome.errors, std::vector<std::string>{});
  EXPECT_TRUE(outcome.recorded.empty());
  EXPECT_EQ(env_.Read_File(log_), "the game's next log");
}

// Another recorder claims the log between this pass's look and its rename, and the game begins
// its next log before that rename: the pass claims a log it did not look at. It looks again
// before merging: an unfinished log goes back to its name, or, when the game has begun yet
// another log, waits in the queue; once finished it is merged once and whole.
TEST_F(ReadResultsTest, ANextLogClaimedBeforeItWasFinishedWaitsForTheGame) {
  class NextLogBeforeTheRename final : public EnvWrapper {
   public:
    NextLogBeforeTheRename(MemoryEnv& env, std::string log, std::string first_piece,
                           bool another_log)
        : EnvWrapper(env),
          env_(env),
          log_(std::move(log)),
          first_piece_(std::move(first_piece)),
          another_log_(another_log) {}
    RenameOutcome Rename_No_Replace(const std::string& from, const std::string& to) override {
      if (from != log_ || begun_) return EnvWrapper::Rename_No_Replace(from, to);
      begun_ = true;
      env_.Rename(from, env_.Beside(from, "RSResults0-rival.claimed.elsewhere"));
      game_ = env_.Open(log_, OpenMode::kCreateNew);
      game_->Write_At(0, first_piece_.data(), first_piece_.size());
      const RenameOutcome outcome = EnvWrapper::Rename_No_Replace(from, to);
      if (another_log_) env_.Write_File(log_, "yet another log");
      return outcome;
    }
    File& game() { return *game_; }
    void Game_Closes() { game_.reset(); }

   private:
    MemoryEnv& env_;
    std::string log_;
    std::string first_piece_;
    bool another_log_;
    bool begun_ = false;
    std::unique_ptr<File> game_;
  };
  const std::string whole =
      Result_Log("Adversarial", {{"1", "A", "12", "1", "1", "1"}, {"1", "B", "2", "2", "2", "2"}});
  const std::size_t cut = whole.find("12 ");
  for (const bool another_log : {false, true}) {
    SCOPED_TRACE(another_log ? "the game has begun another log" : "the name is free");
    Fresh();
    Put("adversarial_4.log", log_);
    NextLogBeforeTheRename game(env_, log_, whole.substr(0, cut), another_log);
    const ReadResultsOptions options{.date_text = "12/16/2026"};
    PassOutcome outcome = Read_Results(game, game_, options);
    EXPECT_EQ(outcome.errors, std::vector<std::string>{});
    EXPECT_TRUE(outcome.recorded.empty());
    EXPECT_TRUE(outcome.waiting);
    EXPECT_FALSE(env_.Exists("stats.log"));
    const std::string unfinished = another_log ? game_ + "/" + Queue().at(0) : log_;
    EXPECT_EQ(env_.Read_File(unfinished), whole.substr(0, cut));

    outcome = Read_Results(game, game_, options);  // the game is still writing it
    EXPECT_TRUE(outcome.recorded.empty() && outcome.waiting);

    game.game().Write_At(cut, whole.data() + cut, whole.size() - cut);
    game.Game_Closes();
    if (another_log) env_.Remove(log_);
    outcome = Read_Results(game, game_, options);
    EXPECT_EQ(outcome.errors, std::vector<std::string>{});
    ASSERT_EQ(outcome.recorded.size(), 1u);
    EXPECT_EQ(outcome.recorded[0].players, 2u);
    EXPECT_EQ(Names(Stats()), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Game_Files(), std::vector<std::string>{"RSResults0-rival.claimed.elsewhere"});
    EXPECT_TRUE(Read_Results(game, game_, options).recorded.empty());
  }
}

TEST_F(ReadResultsTest, ClaimedLogsLeftByACrashAreMergedInTheOrderOfTheirClaims) {
  Put("adversarial_4.log", game_ + "/RSResults0-20000101-100000-0002.claimed");
  Put("cooperative_2.log", game_ + "/RSResults0-20000101-100000-0001.claimed");
  Put("adversarial_4.log", log_);
  const PassOutcome outcome = Pass();
  ASSERT_EQ(outcome.recorded.size(), 3u);
  EXPECT_EQ(outcome.recorded[0].game_type, "Cooperative");
  EXPECT_EQ(outcome.recorded[1].game_type, "Adversarial");
  EXPECT_EQ(outcome.recorded[2].game_type, "Adversarial");
  EXPECT_TRUE(Game_Files().empty());
  EXPECT_EQ(Stats()[0].games(), 2);
}

TEST_F(ReadResultsTest, SymlinkOrDirectoryIsNotFollowedNorTouched) {
  const std::string outside = Result_Log("Adversarial", {{"1", "A", "1", "1", "1", "1"}});
  env_.Write_File("/work/outside.log", outside);
  env_.Make_Symlink("/work/outside.log", log_);
  EXPECT_NE(Error_Of_Pass().find("not a regular file"), std::string::npos);
  EXPECT_EQ(env_.Inspect(log_).kind, EntryKind::kSymlink);
  EXPECT_EQ(env_.Read_File("/work/outside.log"), outside);
  EXPECT_FALSE(env_.Exists("stats.log"));

  env_.Remove_All(log_);
  env_.Make_Directories(log_);
  EXPECT_NE(Error_Of_Pass().find("not a regular file"), std::string::npos);
  EXPECT_EQ(env_.Inspect(log_).kind, EntryKind::kDirectory);
}

TEST_F(ReadResultsTest, LogThatCannotBeClaimedIsNotMerged) {
  Put("adversarial_4.log", log_);
  env_.Set_Mode(game_, 0555);
  EXPECT_NE(Error_Of_Pass().find("nothing was merged"), std::string::npos);
  env_.Set_Mode(game_, 0755);
  EXPECT_FALSE(env_.Exists("stats.log"));
  EXPECT_EQ(Players_Of_One_Game(), 4u);
}

// A game whose merge fails waits in the queue under a name of its own; the games after it are
// claimed and merged meanwhile, and it is merged once the stats file is put right.
TEST_F(ReadResultsTest, GameThatCannotBeMergedWaitsWhileNewerGamesAreMerged) {
  PlayerRecord minus_one = testing::Make_Record("Hawkeye", 5, 0, 1, 10);
  minus_one.set_deaths(-2);  // the game adds one death: -1
  struct Case {
    const char* what;
    std::function<void(MemoryEnv&)> damage;
    const char* error;
  };
  const Case cases[] = {
      {"damaged stats file", [](MemoryEnv& env) { env.Write_File("stats.log", "short"); },
       "\"stats.log\""},
      {"deaths -1",
       [&](MemoryEnv& env) { env.Write_File("stats.log", testing::Records_Bytes({minus_one})); },
       "Division by zero in \"stats.log\" for the player \"Hawkeye\""},
      {"stats file is a directory", [](MemoryEnv& env) { env.Make_Directories("stats.log"); },
       "\"stats.log\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    c.damage(env_);
    Put("adversarial_4.log", log_);
    ErrorsOnce once;

    PassOutcome outcome = Pass();
    ASSERT_EQ(outcome.errors.size(), 1u);
    EXPECT_NE(outcome.errors[0].find(c.error), std::string::npos) << outcome.errors[0];
    EXPECT_NE(outcome.errors[0].find("waits as"), std::string::npos) << outcome.errors[0];
    EXPECT_EQ(once.New(outcome.errors).size(), 1u);
    ASSERT_EQ(Queue().size(), 1u);
    const std::string waiting = Queue()[0];
    EXPECT_TRUE(waiting.starts_with("RSResults0-")) << waiting;
    EXPECT_NE(outcome.errors[0].find(waiting), std::string::npos);

    Put("cooperative_2.log", log_);  // the next game
    outcome = Pass();
    ASSERT_EQ(outcome.recorded.size(), 1u);
    EXPECT_EQ(outcome.recorded[0].game_type, "Cooperative");
    EXPECT_TRUE(once.New(outcome.errors).empty()) << "reported once";
    EXPECT_EQ(Queue(), std::vector<std::string>{waiting});

    Put("adversarial_4.log", log_);  // another of the same type
    outcome = Pass();
    EXPECT_EQ(outcome.errors.size(), 2u);
    EXPECT_EQ(once.New(outcome.errors).size(), 1u) << "the new game's error only";
    ASSERT_EQ(Queue().size(), 2u);
    EXPECT_EQ(Queue()[0], waiting);

    env_.Remove_All("stats.log");  // put right
    outcome = Pass();
    EXPECT_TRUE(outcome.errors.empty());
    ASSERT_EQ(outcome.recorded.size(), 2u);
    EXPECT_TRUE(Game_Files().empty());
    EXPECT_EQ(Stats().size(), 4u);
    EXPECT_EQ(Stats()[0].games(), 2);
    EXPECT_EQ(Stats("coop_stats.log").size(), 2u);
  }
}

TEST(ErrorsOnceTest, AnErrorIsReportedAgainOnlyAfterAPassWithoutIt) {
  ErrorsOnce once;
  using Texts = std::vector<std::string>;
  EXPECT_EQ(once.New({"a", "b", "a"}), (Texts{"a", "b"}));
  EXPECT_EQ(once.New({"b", "c"}), Texts{"c"});
  EXPECT_EQ(once.New({"b"}), Texts{});
  EXPECT_EQ(once.New({}), Texts{});
  EXPECT_EQ(once.New({"b", "c"}), (Texts{"b", "c"}));
}

}  // namespace
}  // namespace tallyhawk
