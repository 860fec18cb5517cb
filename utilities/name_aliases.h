// Making a name an alias of a player, and ending an alias (stats/aliases.h). Adding one records
// it in the aliases file and merges the alias's record into the player's, with a backup, so that
// an undo puts the two records back (the alias itself stays until it is ended). Ending one
// changes no record: the next rebuild splits the figures again. Each takes the StatsLock.
//
// The aliases file is written before the stats file: an action stopped between the two leaves
// the alias recorded and the alias's record unmerged, and adding the same alias again merges it.
#pragma once

#include <string>
#include <string_view>

#include "env/env.h"
#include "stats/aliases.h"

namespace tallyhawk {

inline constexpr std::string_view kAliasAction = "alias";

struct AliasAdded {
  bool new_alias = false;  // false: it was an alias of that player already
  bool merged = false;     // the alias's record was merged into the player's, after a backup
};

// Makes `old_name` an alias of `player` in `game_type` and merges the first record of
// `old_name` into the first of `player` (as a game's figures are merged: sums, skill derived
// anew; the date of whichever played last in the history), or renames it in its place when
// `player` has none. No record of `old_name` is no error: its later games are counted to
// `player`. Throws Error, changing nothing, for a type that names no stats file, an alias the
// rules refuse (Aliases::Add), a stats file that may not be changed, or a backup that cannot
// be taken, or a history entry that cannot be read (the names' last games are looked up).
AliasAdded Add_Alias(Env& env, std::string_view game_type, std::string_view old_name,
                     std::string_view player);

// Ends the alias `old_name` of `game_type`; gives the player it was an alias of. Throws Error
// when it is none.
std::string Remove_Alias(Env& env, std::string_view game_type, std::string_view old_name);

// The aliases of `game_type`, read under the StatsLock.
Aliases List_Aliases(Env& env, std::string_view game_type);

}  // namespace tallyhawk
