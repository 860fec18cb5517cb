// Options shared by the utilities' commands: the game type (--type) and the ranking (--by).
// A text that names nothing is a usage error whose message lists the valid texts.
#pragma once

#include "cli/arguments.h"
#include "stats/game_type.h"
#include "utilities/ranking.h"

namespace tallyhawk::cli {

// --type TYPE, required.
const GameTypeInfo& Game_Type_Option(Arguments& args);

// --by KEY, "Skill Points" when absent.
RankKey Rank_Key_Option(Arguments& args);

}  // namespace tallyhawk::cli
