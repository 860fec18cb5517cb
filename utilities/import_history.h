// Importing another recorder's history folder: every game of it that is not here yet is merged
// into this working directory's stats file of its type and entered in this history, oldest
// first, as a recorded game is (stats/record_game.h, GameImport: up to a thousand games, each
// whole, per journalled step), so that the history index, rebuild and undo see it as any
// recorded game. A game is here already when a
// game here has its identity (stats/history.h, GameOrigin: an entry without an origin is this
// folder's own game) or the same log bytes. So importing a folder twice, or one that holds
// games imported from here, changes nothing. An entry that cannot be read (half-copied by a
// file-sync tool, damaged, made by a newer Tallyhawk) is passed over and taken by the next
// import once it reads whole.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "env/env.h"
#include "stats/history.h"
#include "stats/history_entries.h"

namespace tallyhawk {

struct ImportOptions {
  bool dry_run = false;  // count what would be imported, change nothing
};

struct Imported {
  std::size_t imported = 0;                 // games imported (with dry_run: that would be)
  std::size_t already_here = 0;             // games passed over because they are here
  std::vector<UnreadableEntry> unreadable;  // entries of the folder passed over, oldest first
};

// Imports the games of the history folder `folder`, under the StatsLock of this working
// directory. A folder without a recorder id gets one (not with dry_run), as this one does.
// Throws Error when `folder` is no folder, a recorder id is damaged, an entry of this history
// cannot be read (its game might be one to import) or a game cannot be merged (the games before
// it stay imported), IoError when a folder cannot be read.
Imported Import_History(Env& env, const std::string& folder, const ImportOptions& options = {});

}  // namespace tallyhawk
