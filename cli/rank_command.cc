// tallyhawk rank --type TYPE [--by KEY]: ranks the stats file and prints the ranked table, one
// tab-separated line per ranked record: rank, name (escaped, cli/output.h), skill, kills, kills
// per game, deaths, fired, taken, hitper, games. As in the rankings window, the rank is the
// record's place in the ranked file, so the blank records that Kills/Game keeps have lines of their
// own.
#include "cli/commands.h"
#include "cli/output.h"
#include "cli/progress_line.h"
#include "cli/utility_options.h"
#include "stats/int32.h"
#include "utilities/kills_per_game.h"

namespace tallyhawk::cli {

int Rank_Command(Arguments& args, Streams io) {
  const GameTypeInfo& type = Game_Type_Option(args);
  const RankKey key = Rank_Key_Option(args);
  args.Finish();

  const std::string stats_path(type.stats_file);
  const auto ranked = [&] {
    ProgressLine progress(io.err, "Ranking \"" + stats_path + "\"");
    return Rank_Players(Real_File_System(), stats_path, key, progress.Callback());
  }();
  if (!ranked) {
    io.err << "\"" << stats_path << "\" does not exist: no " << type.text
           << " game has been recorded here. Nothing was ranked.\n";
    return 1;
  }
  Output out(io.out);
  std::int32_t rank = 1;
  for (const PlayerRecord& r : *ranked) {
    out << rank << '\t';
    out.Name(r.name_view()) << '\t' << r.skill() << '\t' << r.kills() << '\t'
                            << Kills_Per_Game_Cell(r) << '\t' << r.deaths() << '\t' << r.fired()
                            << '\t' << r.taken() << '\t' << r.hitper() << '\t' << r.games() << '\n';
    rank = Add32(rank, 1);
  }
  return 0;
}

}  // namespace tallyhawk::cli
