// Putting a stats file back from the history: the rebuild, which merges every recorded game of
// the type again starting from no file, and the undo, which puts back a backed-up file and
// merges again every game of the type recorded after the backup was taken, so that no game is
// lost. Both merge as the recorder merges (stats/merge.h), with the aliases as they are now, so
// that a rebuild after an alias ends splits its figures again. Both take the StatsLock for
// their length, and both first take a backup themselves, so that they can be undone in turn.
//
// Game ids count the games of both types, so each needs every id of its range: the undo every
// id after its backup's newest game, the rebuild every id from the oldest entry kept (older ones
// may have been moved away) to the newest given (the newest entry, the history's hint "last",
// the newest game of any backup). An id whose entry is missing or cannot be read may be a game
// of the other type, but that cannot be told: either refuses, naming them, unless the caller
// allows going on without them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "env/env.h"
#include "stats/backups.h"

namespace tallyhawk {

// The game ids from `first` to `last`.
struct IdRange {
  std::uint32_t first = 0;
  std::uint32_t last = 0;
  friend bool operator==(const IdRange&, const IdRange&) = default;
};

struct ReplayOptions {
  // Go on when games of the range are missing from the history or cannot be read: they are
  // passed over, and named in the result.
  bool allow_missing = false;
};

struct Rebuilt {
  std::size_t games = 0;             // games merged
  std::size_t records = 0;           // records of the new file
  std::uint32_t first_id = 0;        // the oldest entry of the history; 0 when it holds none
  std::vector<IdRange> passed_over;  // ids missing or unreadable, gone on without; ascending
};

// Replaces the stats file of `game_type` with the merge of every game of that type in the
// history, in recording order, each with the date text it was recorded with; with no such game
// the file is removed. Throws Error for a type that names no stats file, a game of the range
// missing or unreadable (unless allowed), a stats file that may not be changed, or a backup
// that cannot be taken; nothing changed then.
Rebuilt Rebuild_Stats_File(Env& env, std::string_view game_type, const ReplayOptions& options = {});

struct Undone {
  Backup backup;                     // the backup put back
  std::size_t games = 0;             // games merged again
  std::size_t records = 0;           // records of the file now; 0 when there is none
  std::vector<IdRange> passed_over;  // ids missing or unreadable, gone on without; ascending
};

// Puts back the stats file of `game_type` from its `number`-th newest backup (1 = newest), with
// the permission bits it had, and merges again every game of the type recorded after it. Throws
// Error when there is no such backup, it is damaged, a game of the range is missing or
// unreadable (unless allowed), the present file may not be changed, or its backup cannot be
// taken; nothing changed then.
Undone Undo_Backup(Env& env, std::string_view game_type, std::size_t number,
                   const ReplayOptions& options = {});

// "game 7" or "games 7, 9-12": ascending ranges of ids.
std::string Games_Text(const std::vector<IdRange>& ranges);

}  // namespace tallyhawk
