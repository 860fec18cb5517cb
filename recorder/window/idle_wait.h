// IdleWait: the window's rest between two passes of the recording loop (recorder/record_loop.h).
// It processes the window messages as they arrive, so that the window stays responsive and the
// click that ends recording arrives, and rests until the Env's watch of the game directory sees
// the result log change, a handler it ran asks the loop to end, or the rest's time has passed,
// whichever comes first; other messages (the pointer moving over the window, a repaint) do not
// end the rest, or a pass would follow each of them. The time bounds the rest when the watch
// misses something (a directory that cannot be watched, a log that was still being written when
// it was looked at).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "env/env.h"
#include "platform/application.h"

namespace tallyhawk::hawkrec {

class IdleWait {
 public:
  // `game_dir` as the passes address it: empty is the root directory.
  IdleWait(Env& env, const std::string& game_dir);
  IdleWait(const IdleWait&) = delete;
  IdleWait& operator=(const IdleWait&) = delete;

  // Rests for at most `rest_ms`, as above; `ended` tells, after messages were processed,
  // whether a handler asked the loop to end. With `rest_ms` 0 it only processes the pending
  // messages.
  void Process_Messages_Or_Wait(int rest_ms, const std::function<bool()>& ended);

 private:
  std::unique_ptr<DirectoryWatch> watch_;
  platform::MessageWait wait_;
};

}  // namespace tallyhawk::hawkrec
