#include "recorder/window/idle_wait.h"

#include <chrono>

#include "recorder/read_results.h"

namespace tallyhawk::hawkrec {

static_assert(platform::MessageWait::kNoWake == DirectoryWatch::kNoWaitHandle);

IdleWait::IdleWait(Env& env, const std::string& game_dir)
    : watch_(env.Watch_Directory(game_dir, kResultsLogName)), wait_(watch_->Wait_Handle()) {}

void IdleWait::Process_Messages_Or_Wait(int rest_ms, const std::function<bool()>& ended) {
  if (rest_ms == 0) {
    platform::Process_Messages();
    return;
  }
  using Clock = std::chrono::steady_clock;
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(rest_ms);
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) return;
    wait_.Wait_And_Process(static_cast<int>(left));
    // Takes the changes that woke the wait, so that they do not wake the next one.
    if (watch_->Wait(0) || ended()) return;
  }
}

}  // namespace tallyhawk::hawkrec
