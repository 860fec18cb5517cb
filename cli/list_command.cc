// tallyhawk list --type TYPE: the player list and its totals.
#include "cli/commands.h"
#include "cli/output.h"
#include "cli/utility_options.h"
#include "utilities/player_list.h"

namespace tallyhawk::cli {

int List_Command(Arguments& args, Streams io) {
  const GameTypeInfo& type = Game_Type_Option(args);
  args.Finish();

  const PlayerList list =
      Read_Player_List(Real_File_System(), std::string(type.stats_file)).value_or(PlayerList{});
  Output out(io.out);
  for (const std::string& name : list.names) out.Name(name) << '\n';
  out << "Total Players: " << list.players << "\nTotal Kills: " << list.kills
      << "\nTotal Deaths: " << list.deaths << '\n';
  return 0;
}

}  // namespace tallyhawk::cli
