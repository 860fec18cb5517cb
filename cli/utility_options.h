// Options shared by the utilities' commands: the game type (--type), the ranking (--by) and the
// period (--since, --until).
// A text that names nothing is a usage error whose message lists the valid texts.
#pragma once

#include "cli/arguments.h"
#include "stats/game_type.h"
#include "stats/period.h"
#include "utilities/ranking.h"

namespace tallyhawk::cli {

// --type TYPE, required.
const GameTypeInfo& Game_Type_Option(Arguments& args);

// --by KEY, "Skill Points" when absent.
RankKey Rank_Key_Option(Arguments& args);

// --since DATE and --until DATE, each "YYYY-MM-DD" and optional; the whole history when both are
// absent. A text that is no date, or a first day after the last, is a usage error.
Period Period_Option(Arguments& args);

}  // namespace tallyhawk::cli
