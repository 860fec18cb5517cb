// StatsSession: one action on the stats files, from start to end. Its constructor takes the
// StatsLock and completes a merge that a crash interrupted (stats/merge_journal.h), so an
// action never sees half a game and never has its own writes overwritten by a journal's older
// record images. Through it an action reads each stats file once, replaces or removes it, and
// takes its backup (stats/backups.h) from the bytes it read.
//
// One session per action: two in one process wait for each other, as their locks do.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "env/env.h"
#include "stats/backups.h"
#include "stats/player_record.h"
#include "stats/stats_file.h"
#include "stats/stats_lock.h"

namespace tallyhawk {

class StatsSession {
 public:
  // Waits for the StatsLock, then completes an interrupted merge. Throws Error when the journal
  // cannot be read whole, IoError when it cannot be carried out.
  explicit StatsSession(Env& env);
  StatsSession(const StatsSession&) = delete;
  StatsSession& operator=(const StatsSession&) = delete;

  Env& env() const { return env_; }

  // The records of the stats file at `path`, read on the first ask and as this session left
  // them after; null when there is no file. Throws IoError as Read_Stats_File.
  const std::vector<PlayerRecord>* Records(const std::string& path);

  // The records as Records gives them, handed over whole for an action that reorders or
  // rewrites them; the session reads the file again when asked after.
  std::optional<std::vector<PlayerRecord>> Take_Records(const std::string& path);

  // Replace_Stats_File; the session then knows the file as `records`.
  void Replace(const std::string& path, std::vector<PlayerRecord> records,
               const Replacement& how = {});

  // Remove_Stats_File; the session then knows there is no file.
  bool Remove(const std::string& path, const std::function<void()>& before_remove = {});

  // Change_With_Backup (stats/backups.h); the backup keeps the bytes this session read, when it
  // read the file, rather than reading it again.
  void Change_With_Backup(
      const std::string& path, std::string_view action, ChangeStep step,
      const std::function<void(const std::function<void()>& take_backup)>& change,
      const std::string& restored = {});

 private:
  Env& env_;
  StatsLock lock_;
  // What this session knows of each stats file it read: its records, or nullopt for none.
  std::map<std::string, std::optional<std::vector<PlayerRecord>>, std::less<>> known_;
};

}  // namespace tallyhawk
