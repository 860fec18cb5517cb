// tallyhawk report --type TYPE [--by KEY] [--comment TEXT] [--out FILE] [--top N] [--since DATE]
// [--until DATE]: the HTML report, of every player or of the best N, of the stats file or of the
// records of the games recorded in the period (the stats file then stays as it is).
#include <charconv>
#include <ctime>

#include "cli/commands.h"
#include "cli/period_records.h"
#include "cli/progress_line.h"
#include "cli/utility_options.h"
#include "utilities/html_report.h"

namespace tallyhawk::cli {
namespace {

// --top N: a whole number of players from 1 up; 0 (every player) when absent.
std::uint32_t Top_Option(Arguments& args) {
  const std::optional<std::string> text = args.Option("--top");
  if (!text) return 0;
  std::uint32_t top = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), top);
  if (error != std::errc() || end != text->data() + text->size() || top == 0)
    throw UsageError("--top needs a whole number of players from 1 up, not '" + *text + "'");
  return top;
}

}  // namespace

int Report_Command(Env& env, Arguments& args, Streams io) {
  const GameTypeInfo& type = Game_Type_Option(args);
  const RankKey key = Rank_Key_Option(args);
  SaveRequest request{
      .game_type = &type,
      .rank_key = key,
      .comment_edit_text = args.Option("--comment").value_or(""),
      .file_name = args.Option("--out").value_or(std::string(type.html_file)),
      .top = Top_Option(args),
  };
  const Period period = Period_Option(args);
  args.Finish();

  bool complete = true;
  if (!period.Whole()) {
    PeriodFigures figures = Read_Period_Figures(env, type, period, io.err);
    request.records = std::move(figures.records);
    complete = figures.complete;
  }

  const SaveOutcome outcome = [&] {
    ProgressLine progress(io, "Ranking \"" + std::string(type.stats_file) + "\"");
    return Save_Html_Report(env, request, progress.Callback(), std::time(nullptr));
  }();
  if (outcome.result != SaveResult::kCreated) {
    io.err << outcome.message << "\n";
    return 1;
  }
  io.out << outcome.message << "\n";
  return complete ? 0 : 1;
}

}  // namespace tallyhawk::cli
