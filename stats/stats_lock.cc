#include "stats/stats_lock.h"

#include "stats/merge_journal.h"

namespace tallyhawk {

StatsLock::StatsLock(Env& env) : lock_(env.Lock_File(kLockFileName)) {
  Complete_Interrupted_Merge(env);
}

}  // namespace tallyhawk
