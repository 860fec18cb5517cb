// tallyhawk history --type TYPE [NAME] [--since DATE] [--until DATE] [--json]: the recorded games
// of a type, oldest first, or those recorded in the period.
// Without NAME one line per game: game id, time recorded, number of players, and for a log that
// failed part-way (its players before the failing block) a fourth field "failed" (in JSON the
// key "failed", why it failed). With NAME one line per block of a game that NAME played: game
// id, time recorded, and the status, kills, hit percentage, rounds fired and rounds taken that
// the log gave for the player.
// An entry that cannot be read (damaged, or made by a newer Tallyhawk; its type is unknown) is
// reported on standard error, the others are still listed, and the exit status is then 1.
#include "cli/commands.h"
#include "cli/json.h"
#include "cli/output.h"
#include "cli/period_records.h"
#include "cli/utility_options.h"
#include "stats/history.h"
#include "stats/history_entries.h"
#include "stats/history_index.h"
#include "stats/stats_session.h"

namespace tallyhawk::cli {
namespace {

void Write_Games(Env& env, const std::vector<HistoryGame>& games, bool json, std::ostream& out) {
  JsonWriter writer(out);
  if (json) writer.Begin_Array();
  for (const HistoryGame& game : games) {
    const std::string recorded = Local_Time_Text(env, game.recorded);
    if (!json) {
      out << game.game_id << '\t' << recorded << '\t' << game.players.size()
          << (game.failure.empty() ? "" : "\tfailed") << '\n';
      continue;
    }
    writer.Begin_Object();
    writer.Key("game_id");
    writer.Number(game.game_id);
    writer.Key("recorded");
    writer.String(recorded);
    writer.Key("players");
    writer.Number(static_cast<std::int64_t>(game.players.size()));
    if (!game.failure.empty()) {
      writer.Key("failed");
      writer.String(game.failure);
    }
    writer.End_Object();
  }
  if (json) {
    writer.End_Array();
    out << '\n';
  }
}

void Write_Player_Games(Env& env, const std::vector<HistoryGame>& games, std::string_view name,
                        bool json, std::ostream& out) {
  JsonWriter writer(out);
  if (json) writer.Begin_Array();
  for (const HistoryGame& game : games) {
    const std::string recorded = Local_Time_Text(env, game.recorded);
    for (std::size_t i = 0; i < game.players.size(); ++i) {
      const PlayerRecord& player = game.players[i];
      if (player.name_view() != name) continue;
      const std::string& status = game.statuses[i];
      if (!json) {
        out << game.game_id << '\t' << recorded << '\t' << Name_Text(status) << '\t'
            << player.kills() << '\t' << player.hitsum() << '\t' << player.fired() << '\t'
            << player.taken() << '\n';
        continue;
      }
      writer.Begin_Object();
      writer.Key("game_id");
      writer.Number(game.game_id);
      writer.Key("recorded");
      writer.String(recorded);
      writer.Key("status");
      writer.String(status);
      writer.Key("kills");
      writer.Number(player.kills());
      writer.Key("hitper");
      writer.Number(player.hitsum());
      writer.Key("fired");
      writer.Number(player.fired());
      writer.Key("taken");
      writer.Number(player.taken());
      writer.End_Object();
    }
  }
  if (json) {
    writer.End_Array();
    out << '\n';
  }
}

}  // namespace

int History_Command(Env& env, Arguments& args, Streams io) {
  const GameTypeInfo& type = Game_Type_Option(args);
  const bool json = args.Flag("--json");
  const Period period = Period_Option(args);
  const std::optional<std::string> name = args.Optional_Name();
  args.Finish();

  HistoryRead read;
  {
    const StatsSession session(env);
    read = Read_History_Figures(env, type.text,
                                {.player = name, .recorded_in = Recorded_In(env, period)});
  }
  if (name) {
    Write_Player_Games(env, read.games, *name, json, io.out);
  } else {
    Write_Games(env, read.games, json, io.out);
  }
  Report_Unreadable(read.unreadable, io.err);
  return read.unreadable.empty() ? 0 : 1;
}

}  // namespace tallyhawk::cli
