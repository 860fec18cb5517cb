// Brings the league site up to date after each game a recording loop records: `tallyhawk
// record --site DIR` and, for `record` and hawkrec alike, the setting SiteDirectory of
// Tallyhawk.ini. The update runs after the pass, once the game is in the stats file and the
// history; the stats lock is held only while the site's figures are read. A failure never stops
// recording: it is reported once, and again only when it is another or after an update that
// went well.
#pragma once

#include <string>
#include <vector>

#include "env/env.h"
#include "recorder/read_results.h"
#include "recorder/record_loop.h"

namespace tallyhawk::site {

class SiteUpdates {
 public:
  // Updates of the site in `directory`; none when it is empty.
  explicit SiteUpdates(std::string directory) : directory_(std::move(directory)) {}

  // The updates that the settings file of the working directory asks for (SiteDirectory).
  // When the file cannot be read, none, and `error` says why.
  static SiteUpdates From_Settings(Env& env, std::string& error);

  // After a pass that recorded a game, builds the site. Gives the failures not reported yet.
  std::vector<std::string> After_Pass(Env& env, const PassOutcome& pass);

  const std::string& directory() const { return directory_; }

 private:
  std::string directory_;
  ErrorsOnce errors_once_;
};

}  // namespace tallyhawk::site
