// IdleWait: the window's rest between two passes of the recording loop (recorder/record_loop.h),
// which processes the pending window messages, so that the window stays responsive and the
// click that ends recording arrives. After a pass that found no log, when no message is
// pending, it sleeps until a message arrives, the Env's watch of the game directory sees the
// result log change, or the fallback interval has passed, whichever comes first. The fallback finds
// what the directory watch misses (a directory that cannot be watched, a log that was still being
// written when it was looked at) and bounds how long a nested run of the loop can keep its outer
// run waiting.
#pragma once

#include <memory>
#include <string>

#include "platform/application.h"
#include "stats/env.h"

namespace tallyhawk::hawkrec {

class IdleWait {
 public:
  // `game_dir` as the passes address it: empty is the root directory.
  IdleWait(Env& env, const std::string& game_dir);
  IdleWait(const IdleWait&) = delete;
  IdleWait& operator=(const IdleWait&) = delete;

  // Processes the pending messages, or waits for the first of the wake-ups above, the
  // fallback after `fallback_ms`, and processes what it brought. With `fallback_ms` 0 it only
  // processes the pending messages.
  void Process_Messages_Or_Wait(int fallback_ms);

 private:
  std::unique_ptr<DirectoryWatch> watch_;
  platform::MessageWait wait_;
};

}  // namespace tallyhawk::hawkrec
