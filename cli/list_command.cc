// tallyhawk list --type TYPE [--since DATE] [--until DATE] [--json]: the player list and its
// totals, of the stats file or of the records of the games recorded in the period.
#include "cli/commands.h"
#include "cli/json.h"
#include "cli/output.h"
#include "cli/period_records.h"
#include "cli/utility_options.h"
#include "utilities/player_list.h"

namespace tallyhawk::cli {

int List_Command(Env& env, Arguments& args, Streams io) {
  const GameTypeInfo& type = Game_Type_Option(args);
  const bool json = args.Flag("--json");
  const Period period = Period_Option(args);
  args.Finish();

  PlayerList list;
  bool complete = true;
  if (period.Whole()) {
    list = Read_Player_List(env, std::string(type.stats_file)).value_or(PlayerList{});
  } else {
    const PeriodFigures figures = Read_Period_Figures(env, type, period, io.err);
    list = Player_List_Of(env, figures.records);
    complete = figures.complete;
  }
  if (json) {
    JsonWriter writer(io.out);
    writer.Begin_Object();
    writer.Key("players");
    writer.Begin_Array();
    for (const std::string& name : list.names) writer.String(name);
    writer.End_Array();
    writer.Key("total_players");
    writer.Number(list.players);
    writer.Key("total_kills");
    writer.Number(list.kills);
    writer.Key("total_deaths");
    writer.Number(list.deaths);
    writer.End_Object();
    io.out << "\n";
    return complete ? 0 : 1;
  }
  Output out(io.out);
  for (const std::string& name : list.names) out.Name(name) << '\n';
  out << "Total Players: " << list.players << "\nTotal Kills: " << list.kills
      << "\nTotal Deaths: " << list.deaths << '\n';
  return complete ? 0 : 1;
}

}  // namespace tallyhawk::cli
