/*
 * Holds the stats lock for one action and remembers the files read under it. In known_ an absent
 * entry means not read yet, while an empty optional means the file does not exist. Replace and
 * Remove update the entry on success and drop it on an error, so the next Records reads the disk
 * again.
 */
#include "stats/stats_session.h"

#include "base/error.h"
#include "stats/merge_journal.h"

namespace tallyhawk {

StatsSession::StatsSession(Env& env) : env_(env), lock_(env) {
  Complete_Interrupted_Merge(env_, lock_);
}

const std::vector<PlayerRecord>* StatsSession::Records(const std::string& path) {
  auto it = known_.find(path);
  if (it == known_.end()) it = known_.emplace(path, Read_Stats_File(env_, path)).first;
  // Points into known_: taking, replacing or removing this path's records ends its use.
  return it->second ? &*it->second : nullptr;
}

std::optional<std::vector<PlayerRecord>> StatsSession::Take_Records(const std::string& path) {
  const auto it = known_.find(path);
  if (it == known_.end()) return Read_Stats_File(env_, path);
  std::optional<std::vector<PlayerRecord>> records = std::move(it->second);
  // Without the erase, the moved-from entry would still pass for an existing file, one without
  // records.
  known_.erase(it);
  return records;
}

void StatsSession::Replace(const std::string& path, std::vector<PlayerRecord> records,
                           const Replacement& how) {
  try {
    Replace_Stats_File(env_, path, records, how);  // its backup may take what was read
  } catch (const Error&) {
    known_.erase(path);
    throw;
  }
  known_.insert_or_assign(path, std::move(records));
}

bool StatsSession::Remove(const std::string& path, const std::function<void()>& before_remove) {
  bool removed = false;
  try {
    removed = Remove_Stats_File(env_, path, before_remove);
  } catch (const Error&) {
    known_.erase(path);
    throw;
  }
  known_.insert_or_assign(path, std::nullopt);
  return removed;
}

void StatsSession::Change_With_Backup(
    const std::string& path, std::string_view action, ChangeStep step,
    const std::function<void(const std::function<void()>& take_backup)>& change,
    const std::string& restored) {
  // Stays empty for a file not read yet or known to be missing. Otherwise it borrows the records
  // in known_ without copying them.
  std::optional<std::string_view> bytes;
  const auto it = known_.find(path);
  if (it != known_.end() && it->second) {
    bytes = std::string_view(reinterpret_cast<const char*>(it->second->data()),
                             it->second->size() * PlayerRecord::kSize);
  }
  tallyhawk::Change_With_Backup(env_, path, action, step, change, restored, bytes);
}

}  // namespace tallyhawk
