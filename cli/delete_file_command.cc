// tallyhawk delete-file --type TYPE [--yes]: deletes the stats file of the game type, after a
// confirmation read from standard input unless --yes is given.
#include <string>

#include "cli/commands.h"
#include "cli/confirm.h"
#include "cli/utility_options.h"
#include "utilities/maintenance.h"

namespace tallyhawk::cli {

int Delete_File_Command(Env& env, Arguments& args, Streams io) {
  const GameTypeInfo& type = Game_Type_Option(args);
  const bool yes = args.Flag("--yes");
  args.Finish();

  if (!yes && !Confirmed(io, Delete_Stats_File_Question(type.text))) {
    io.out << "Nothing was deleted.\n";
    return 0;
  }
  const bool deleted = Delete_Stats_File(env, std::string(type.stats_file));
  io.out << (deleted ? Stats_File_Deleted_Text(type.text) : No_Stats_File_Text(type.text)) << "\n";
  return 0;
}

}  // namespace tallyhawk::cli
