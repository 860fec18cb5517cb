// The league site: a static website of every ranking, player and game, built from the stats
// files and the history into a directory, for any web server or straight from the disk.
//
//   index.html              front page: latest games, top ten by each key, search, links
//   activity.html           games per day and per week
//   style.css, search.js    the one stylesheet, the search box's script
//   players.js              the search index: every player's name and page
//   ranking/TYPE-KEY-N.html the rankings, paged
//   names/TYPE-N.html       the players in alphabetical order, paged
//   player/HASH.html        one page per player and type (site/site_model.h names it)
//   game/ID.html            one page per game of the history
//   history/TYPE-N.html     the games in recording order, paged
//   month/TYPE-YYYY-MM-N.html the standings of each month, paged
//
//   .site-state             what the site was built from (site/site_state.h)
//
// A build writes only the files whose bytes change (site/site_writer.h). When the site's state
// shows that only games and players were added since the last build, it renders only the pages
// that differ (site/site_plan.h) and the few pages every game changes (the front page, activity,
// the search index); otherwise it renders every page and removes the pages of players and games
// that are gone. The stats files are only read.
#pragma once

#include <vector>

#include "env/env.h"
#include "site/site_writer.h"
#include "stats/game_type.h"
#include "stats/history.h"
#include "stats/history_entries.h"
#include "stats/period.h"

namespace tallyhawk::site {

struct SiteBuilt {
  SiteCounts counts;
  // History entries that could not be read (damaged, made by a newer Tallyhawk, a failed read):
  // their games are left out of this build; the next build that can read them puts them in.
  std::vector<UnreadableEntry> unreadable;
};

// Builds the site of `types` into `directory`, of the whole history or of the games recorded in
// `period` (stats/period.h). Throws IoError when a file cannot be read or written.
SiteBuilt Build_Site(Env& env, const std::string& directory,
                     const std::vector<const GameTypeInfo*>& types, const Period& period = {});

}  // namespace tallyhawk::site
