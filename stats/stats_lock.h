// StatsLock: exclusive use of the stats files of the current directory for the length of one
// action: one pass of the recorder, one ranking, one deletion. The recorder and the utilities
// both take it, so no merge is lost to a concurrent rewrite. It is an advisory lock on the
// current directory itself (no lock file is left behind) and it is released when the process
// ends, however it ends. Taking it first completes a merge that a crash interrupted.
//
// Take it once per action: two StatsLocks in one process wait for each other.
#pragma once

#include <memory>

#include "stats/env.h"

namespace tallyhawk {

class StatsLock {
 public:
  explicit StatsLock(Env& env);
  StatsLock(const StatsLock&) = delete;
  StatsLock& operator=(const StatsLock&) = delete;

 private:
  std::unique_ptr<Lock> lock_;
};

}  // namespace tallyhawk
