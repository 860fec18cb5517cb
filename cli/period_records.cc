/*
 * Reads a period's records inside a stats session and reports the entries left out, which also
 * decide `complete`.
 */
#include "cli/period_records.h"

#include "stats/stats_session.h"

namespace tallyhawk::cli {

void Report_Unreadable(const std::vector<UnreadableEntry>& unreadable, std::ostream& err) {
  for (const UnreadableEntry& entry : unreadable)
    err << "tallyhawk: game " << entry.game_id << " left out: " << entry.text << "\n";
}

PeriodFigures Read_Period_Figures(Env& env, const GameTypeInfo& type, const Period& period,
                                  std::ostream& err) {
  PeriodRecords read;
  {
    // The inner block ends the session before anything is written to `err`.
    const StatsSession session(env);
    read = Read_Period(env, type.text, period);
  }
  Report_Unreadable(read.unreadable, err);
  return {std::move(read.records), read.unreadable.empty()};
}

}  // namespace tallyhawk::cli
