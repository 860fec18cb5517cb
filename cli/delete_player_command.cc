// tallyhawk delete-player --type TYPE NAME: blanks every record named exactly NAME.
#include "cli/commands.h"
#include "cli/output.h"
#include "cli/utility_options.h"
#include "utilities/maintenance.h"

namespace tallyhawk::cli {

// All arguments are taken before Delete_Player runs, so a usage error, such as a name with a blank
// left unquoted and split in two, changes no file. A name that matches no record is not a failure:
// the status is still 0.
int Delete_Player_Command(Env& env, Arguments& args, Streams io) {
  const GameTypeInfo& type = Game_Type_Option(args);
  const std::string name = args.Name();
  args.Finish();

  const std::uint32_t blanked = Delete_Player(env, std::string(type.stats_file), name);
  if (blanked == 0) {
    io.out << "No " << type.text << " record is named \"" << Name_Text(name)
           << "\"; nothing changed.\n";
  } else {
    io.out << "\"" << Name_Text(name) << "\": " << blanked
           << (blanked == 1 ? " record" : " records") << " blanked.\n";
  }
  return 0;
}

}  // namespace tallyhawk::cli
