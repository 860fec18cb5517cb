#include "stats/stats_lock.h"

#include "stats/merge_journal.h"

namespace tallyhawk {

StatsLock::StatsLock(FileSystem& fs) : lock_(fs.LockDirectory(".")) {
  Complete_Interrupted_Merge(fs);
}

}  // namespace tallyhawk
