// tallyhawk backups --type TYPE: the kept backups of the type's stats file, newest first, one
// line each: backup number (1 = newest), time taken, the action that followed, its number of
// records. A damaged backup is named on standard error at its number, the others
// are still listed, and the exit status is then 1.
#include "cli/commands.h"
#include "cli/utility_options.h"
#include "stats/backups.h"
#include "stats/stats_session.h"

namespace tallyhawk::cli {

int Backups_Command(Env& env, Arguments& args, Streams io) {
  const GameTypeInfo& type = Game_Type_Option(args);
  args.Finish();

  std::vector<Backup> backups;
  {
    const StatsSession session(env);
    backups = List_Backups(env, std::string(type.stats_file));
  }
  std::size_t number = 1;
  bool damaged = false;
  for (const Backup& backup : backups) {
    if (!backup.damage.empty()) {
      io.err << "tallyhawk: backup " << number++ << ": " << backup.damage << "\n";
      damaged = true;
      continue;
    }
    io.out << number++ << '\t' << Local_Time_Text(env, backup.taken) << '\t' << backup.action
           << '\t' << backup.record_count() << '\n';
  }
  return damaged ? 1 : 0;
}

}  // namespace tallyhawk::cli
