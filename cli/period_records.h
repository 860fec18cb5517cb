// The records of a period for list, rank and report (stats/period.h), read under the StatsLock,
// and the history entries left out of it named on standard error.
#pragma once

#include <ostream>
#include <vector>

#include "env/env.h"
#include "stats/game_type.h"
#include "stats/history.h"
#include "stats/history_entries.h"
#include "stats/period.h"

namespace tallyhawk::cli {

// Names each entry on `err`: "tallyhawk: game N left out: <why>".
void Report_Unreadable(const std::vector<UnreadableEntry>& unreadable, std::ostream& err);

// The records of the games of `type` recorded in `period`; the entries that cannot be read are
// named on `err`, and `complete` tells whether there were none.
struct PeriodFigures {
  std::vector<PlayerRecord> records;
  bool complete = true;
};
PeriodFigures Read_Period_Figures(Env& env, const GameTypeInfo& type, const Period& period,
                                  std::ostream& err);

}  // namespace tallyhawk::cli
