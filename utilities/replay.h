// Putting a stats file back from the history: the rebuild, which merges every recorded game of
// the type again starting from no file, and the undo, which puts back a backed-up file and
// merges again every game of the type recorded after the backup was taken, so that no game is
// lost. Both merge exactly as the recorder merged (stats/merge.h), both take the StatsLock for
// their length, and both first take a backup themselves, so that they can be undone in turn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "stats/backups.h"
#include "stats/env.h"

namespace tallyhawk {

struct Rebuilt {
  std::size_t games = 0;    // games merged
  std::size_t records = 0;  // records of the new file
};

// Replaces the stats file of `game_type` with the merge of every game of that type in the
// history, in recording order, each with the date text it was recorded with; with no such game
// the file is removed. Throws Error for a type that names no stats file, a history entry that
// cannot be read, or a backup that cannot be taken (nothing changed then).
Rebuilt Rebuild_Stats_File(Env& env, std::string_view game_type);

struct Undone {
  Backup backup;            // the backup put back
  std::size_t games = 0;    // games merged again
  std::size_t records = 0;  // records of the file now; 0 when there is none
};

// Puts back the stats file of `game_type` from its `number`-th newest backup (1 = newest) and
// merges again every game of the type recorded after it. Throws Error when there is no such
// backup, it or a history entry cannot be read, or the backup of the present file cannot be
// taken; nothing changed then.
Undone Undo_Backup(Env& env, std::string_view game_type, std::size_t number);

}  // namespace tallyhawk
