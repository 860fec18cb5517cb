/*
 * Takes the lock on construction and keeps it in lock_.
 */
#include "stats/stats_lock.h"

namespace tallyhawk {

StatsLock::StatsLock(Env& env) : lock_(env.Lock_File(kLockFileName)) {}

}  // namespace tallyhawk
