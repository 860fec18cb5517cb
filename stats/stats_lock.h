// StatsLock: exclusive use of the stats files of the current directory for the length of one
// action: one pass of the recorder, one ranking, one deletion. The recorder and the utilities
// both take it, so no merge is lost to a concurrent rewrite. It is held on the lock file
// "Tallyhawk.lock" of the working directory (Env::Lock_File) and released when the process
// ends, however it ends. Taking it only locks: an action takes it through a StatsSession
// (stats/stats_session.h), which also completes a merge that a crash interrupted before
// anything else.
//
// Take it once per action: two StatsLocks in one process wait for each other.
#pragma once

#include <memory>

#include "env/env.h"

namespace tallyhawk {

inline constexpr const char* kLockFileName = "Tallyhawk.lock";

class StatsLock {
 public:
  explicit StatsLock(Env& env);
  StatsLock(const StatsLock&) = delete;
  StatsLock& operator=(const StatsLock&) = delete;

 private:
  std::unique_ptr<Lock> lock_;
};

}  // namespace tallyhawk
