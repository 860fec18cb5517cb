// Brings the league site up to date after each game a recording loop records: `tallyhawk
// record --site DIR` and, for `record` and hawkrec alike, the setting SiteDirectory of
// Tallyhawk.ini. The update runs on a worker thread of its own, beside the recording: the pass
// that recorded a game only asks for it and goes on, so that a game ending during a long update
// is merged at once. Games recorded while an update runs are put on the site by one more update
// after it; never two run at once, and the last game asked for is on the site once the worker
// is idle. The stats lock is held only while the site's figures are read; it excludes the
// recorder's lock in the same process too, since each lock opens the file anew (flock holds per
// open file on Linux, LockFileEx per handle on Windows).
//
// A failure never stops recording: it is handed back once, by the next After_Pass or
// Take_Failures after its update ended, and again only when it is another or after an update
// that went well.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "env/env.h"
#include "recorder/read_results.h"
#include "recorder/record_loop.h"

namespace tallyhawk::site {

class SiteUpdates {
 public:
  // One update of the site in `directory`; gives its failures.
  using Update = std::function<std::vector<std::string>(Env& env, const std::string& directory)>;

  // Updates of the site in `directory`; none when it is empty. `update` is the whole site's
  // build unless a test brings its own.
  explicit SiteUpdates(std::string directory, Update update = Update_Whole_Site);
  // Waits for the running update and the one asked for after it, at most two updates.
  ~SiteUpdates();
  SiteUpdates(const SiteUpdates&) = delete;
  SiteUpdates& operator=(const SiteUpdates&) = delete;

  // The updates that the settings file of the working directory asks for (SiteDirectory).
  // When the file cannot be read, none, and `error` says why.
  static SiteUpdates From_Settings(Env& env, std::string& error);

  // After a pass that recorded a game, asks for an update and returns at once. Gives the
  // failures of the updates ended since they were last handed back. The Env is used by the
  // worker until it is idle again: it must be safe to call from two threads, or left alone by
  // the caller until Wait_Until_Idle has returned.
  std::vector<std::string> After_Pass(Env& env, const PassOutcome& pass);
  // The failures of the updates ended since they were last handed back.
  std::vector<std::string> Take_Failures();

  // Whether no update runs and none is asked for.
  bool Idle();
  // Waits until no update runs and none is asked for.
  void Wait_Until_Idle();

  const std::string& directory() const { return directory_; }

  // Builds every game type's site into `directory`; the failures are the history entries left
  // out, or why the build failed.
  static std::vector<std::string> Update_Whole_Site(Env& env, const std::string& directory);

 private:
  void Work(const std::stop_token& stop);

  const std::string directory_;
  const Update update_;
  std::mutex mutex_;
  std::condition_variable_any changed_;
  Env* asked_ = nullptr;  // the Env of the update asked for and not started yet
  bool running_ = false;
  ErrorsOnce errors_once_;
  std::vector<std::string> failures_;  // not handed back yet
  std::jthread worker_;                // last: started once the rest is in place
};

}  // namespace tallyhawk::site
