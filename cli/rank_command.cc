// tallyhawk rank --type TYPE [--by KEY] [--since DATE] [--until DATE] [--json]: ranks the stats
// file and prints the ranked table, one tab-separated line per ranked record: rank, name (escaped,
// cli/output.h), skill, kills, kills per game, deaths, fired, taken, hitper, games; with --json an
// array of one object per record. With --since or --until it ranks the records of the games
// recorded in the period (stats/period.h) in memory, as a stats file of only those games would be
// ranked, and no file is read or changed; an empty period ranks no record. As in the rankings
// window, the rank is the record's place in the ranked file, so the blank records that Kills/Game
// keeps have lines of their own.
#include <charconv>

#include "base/int32.h"
#include "cli/commands.h"
#include "cli/json.h"
#include "cli/output.h"
#include "cli/period_records.h"
#include "cli/progress_line.h"
#include "cli/utility_options.h"
#include "utilities/kills_per_game.h"

namespace tallyhawk::cli {
namespace {

// The longest text of a 32-bit number: "-2147483648".
constexpr std::size_t kNumberText = 11;

// The room a line of the table for `record` may take: its name escaped, eight numbers and
// the Kills/Game cell, each with the tab or the end of line after it.
std::size_t Line_Capacity(const PlayerRecord& record) {
  return Name_Text_Capacity(record.name_view()) + 1 + 8 * (kNumberText + 1) +
         kKillsPerGameCapacity + 1;
}

// The table's line for `record` at `rank`, written at `at`, which has room for
// Line_Capacity(record) characters; returns its end.
char* Append_Line(char* at, std::int32_t rank, const PlayerRecord& record) {
  const auto number = [&at](std::int32_t value, char after) {
    at = std::to_chars(at, at + kNumberText, value).ptr;
    *at++ = after;
  };
  number(rank, '\t');
  at = Append_Name_Text(at, record.name_view());
  *at++ = '\t';
  number(record.skill(), '\t');
  number(record.kills(), '\t');
  at = Append_Kills_Per_Game_Cell(at, record);
  *at++ = '\t';
  number(record.deaths(), '\t');
  number(record.fired(), '\t');
  number(record.taken(), '\t');
  number(record.hitper(), '\t');
  number(record.games(), '\n');
  return at;
}

void Write_Json(const std::vector<PlayerRecord>& ranked, std::ostream& out) {
  JsonWriter writer(out);
  writer.Begin_Array();
  std::int32_t rank = 1;
  for (const PlayerRecord& r : ranked) {
    writer.Begin_Object();
    writer.Key("rank");
    writer.Number(rank);
    writer.Key("name");
    writer.String(r.name_view());
    writer.Key("skill");
    writer.Number(r.skill());
    writer.Key("kills");
    writer.Number(r.kills());
    writer.Key("kills_per_game");
    writer.String(Kills_Per_Game_Cell(r));
    writer.Key("deaths");
    writer.Number(r.deaths());
    writer.Key("fired");
    writer.Number(r.fired());
    writer.Key("taken");
    writer.Number(r.taken());
    writer.Key("hitper");
    writer.Number(r.hitper());
    writer.Key("games");
    writer.Number(r.games());
    writer.End_Object();
    rank = Add32(rank, 1);
  }
  writer.End_Array();
  out << '\n';
}

}  // namespace

int Rank_Command(Env& env, Arguments& args, Streams io) {
  const GameTypeInfo& type = Game_Type_Option(args);
  const RankKey key = Rank_Key_Option(args);
  const bool json = args.Flag("--json");
  const Period period = Period_Option(args);
  args.Finish();

  const std::string stats_path(type.stats_file);
  bool complete = true;
  const auto ranked = [&]() -> std::optional<std::vector<PlayerRecord>> {
    if (period.Whole()) {
      ProgressLine progress(io, "Ranking \"" + stats_path + "\"");
      return Rank_Players(env, stats_path, key, progress.Callback());
    }
    PeriodFigures figures = Read_Period_Figures(env, type, period, io.err);
    complete = figures.complete;
    return Rank_Records(std::move(figures.records), key, nullptr);
  }();
  if (!ranked) {
    io.err << "\"" << stats_path << "\" does not exist: no " << type.text
           << " game has been recorded here. Nothing was ranked.\n";
    return 1;
  }
  if (json) {
    Write_Json(*ranked, io.out);
    return complete ? 0 : 1;
  }
  Output out(io.out);
  std::int32_t rank = 1;
  for (const PlayerRecord& r : *ranked) {
    out.Write(Line_Capacity(r), [&](char* at) { return Append_Line(at, rank, r); });
    rank = Add32(rank, 1);
  }
  return complete ? 0 : 1;
}

}  // namespace tallyhawk::cli
