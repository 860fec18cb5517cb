// The site's updates beside the recording: a pass only asks for one, requests made while one
// runs are joined into one more run, and failures are handed back once. The update here is a
// stand-in that the test holds at a gate, so that what happens while it runs is seen by the
// order of events alone.
#include "site/site_updates.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/memory_env.h"

namespace tallyhawk {
namespace {

using testing::MemoryEnv;

// An update that notes the last game asked for when it starts, and waits at the gate until the
// test opens it.
class HeldUpdate {
 public:
  site::SiteUpdates::Update Function() {
    return [this](Env&, const std::string&) {
      std::unique_lock lock(mutex_);
      seen_.push_back(last_game_);
      changed_.notify_all();
      changed_.wait(lock, [this] { return open_; });
      return failures_;
    };
  }

  // Ends the pass that recorded game `game`: the update that starts next sees it.
  void Game_Recorded(int game) {
    const std::scoped_lock lock(mutex_);
    last_game_ = game;
  }
  void Wait_Until_Started(std::size_t runs) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return seen_.size() >= runs; });
  }
  void Open() {
    const std::scoped_lock lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  void Fail_With(std::vector<std::string> failures) {
    const std::scoped_lock lock(mutex_);
    failures_ = std::move(failures);
  }
  std::vector<int> seen() {
    const std::scoped_lock lock(mutex_);
    return seen_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int last_game_ = 0;
  bool open_ = false;
  std::vector<std::string> failures_;
  std::vector<int> seen_;  // the last game as each run started
};

const PassOutcome kRecorded{.recorded = {{"Adversarial", 1}}, .waiting = false, .errors = {}};

TEST(SiteUpdatesTest, APassReturnsWhileTheUpdateRunsAndRequestsMeanwhileMakeOneMoreRun) {
  MemoryEnv env;
  HeldUpdate held;
  site::SiteUpdates updates("site", held.Function());

  held.Game_Recorded(1);
  EXPECT_TRUE(updates.After_Pass(env, kRecorded).empty());
  held.Wait_Until_Started(1);
  // The update is held: these passes return all the same.
  for (int game = 2; game <= 4; ++game) {
    held.Game_Recorded(game);
    EXPECT_TRUE(updates.After_Pass(env, kRecorded).empty());
  }
  EXPECT_FALSE(updates.Idle());
  held.Open();
  updates.Wait_Until_Idle();
  EXPECT_EQ(held.seen(), (std::vector<int>{1, 4})) << "one more run, with the last game";

  EXPECT_TRUE(updates.After_Pass(env, PassOutcome{}).empty());
  EXPECT_TRUE(updates.Idle()) << "no game, no update";
  EXPECT_EQ(held.seen().size(), 2u);
}

TEST(SiteUpdatesTest, AFailureIsHandedBackOnceAndAgainAfterAnUpdateThatWentWell) {
  MemoryEnv env;
  HeldUpdate held;
  held.Open();
  site::SiteUpdates updates("site", held.Function());
  // A pass may hand back the failure of the update it asked for, if that one ended at once.
  const auto failures_after_update = [&] {
    std::vector<std::string> failures = updates.After_Pass(env, kRecorded);
    updates.Wait_Until_Idle();
    for (std::string& failure : updates.Take_Failures()) failures.push_back(std::move(failure));
    return failures;
  };

  held.Fail_With({"broken"});
  EXPECT_EQ(failures_after_update(), std::vector<std::string>{"broken"});
  EXPECT_TRUE(updates.Take_Failures().empty()) << "handed back once";
  EXPECT_TRUE(failures_after_update().empty()) << "the same failure";
  held.Fail_With({});
  EXPECT_TRUE(failures_after_update().empty());
  held.Fail_With({"broken"});
  EXPECT_EQ(failures_after_update(), std::vector<std::string>{"broken"});

  // The passes hand back what an update ended with, without Take_Failures.
  held.Fail_With({"other"});
  std::vector<std::string> handed_back = updates.After_Pass(env, kRecorded);
  updates.Wait_Until_Idle();
  for (std::string& failure : updates.After_Pass(env, PassOutcome{}))
    handed_back.push_back(std::move(failure));
  EXPECT_EQ(handed_back, std::vector<std::string>{"other"});
}

TEST(SiteUpdatesTest, AnUpdateThatThrowsIsAFailureAndTheWorkerGoesOn) {
  MemoryEnv env;
  int runs = 0;
  site::SiteUpdates updates("site", [&](Env&, const std::string&) -> std::vector<std::string> {
    if (++runs == 1) throw std::runtime_error("disk full");
    return {};
  });
  std::vector<std::string> failures = updates.After_Pass(env, kRecorded);
  updates.Wait_Until_Idle();
  for (std::string& failure : updates.Take_Failures()) failures.push_back(std::move(failure));
  EXPECT_EQ(failures, std::vector<std::string>{
                          "The site \"site\" could not be brought up to date: disk full"});
  updates.After_Pass(env, kRecorded);
  updates.Wait_Until_Idle();
  EXPECT_EQ(runs, 2);
}

TEST(SiteUpdatesTest, TheEndWaitsForTheUpdateAskedFor) {
  MemoryEnv env;
  HeldUpdate held;
  {
    site::SiteUpdates updates("site", held.Function());
    held.Game_Recorded(1);
    updates.After_Pass(env, kRecorded);
    held.Wait_Until_Started(1);
    held.Game_Recorded(2);
    updates.After_Pass(env, kRecorded);
    held.Open();
  }
  EXPECT_EQ(held.seen(), (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace tallyhawk
