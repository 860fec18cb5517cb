#include "recorder/window/idle_wait.h"

#include "recorder/read_results.h"

namespace tallyhawk::hawkrec {

static_assert(platform::MessageWait::kNoWake == DirectoryWatch::kNoWaitHandle);

IdleWait::IdleWait(Env& env, const std::string& game_dir)
    : watch_(env.Watch_Directory(game_dir, kResultsLogName)), wait_(watch_->Wait_Handle()) {}

void IdleWait::Process_Messages_Or_Wait(int fallback_ms) {
  if (fallback_ms == 0) {
    platform::Process_Messages();
    return;
  }
  wait_.Wait_And_Process(fallback_ms);
  watch_->Wait(0);  // takes the changes that woke the wait, so they do not wake the next one
}

}  // namespace tallyhawk::hawkrec
