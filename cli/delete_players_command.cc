// tallyhawk delete-players --type TYPE --by CRITERION --max N [--dry-run]: removes every record
// whose games or skill points are N or less; with --dry-run prints the names of the records it
// would remove (blank records have none) and changes nothing.
#include "base/choice.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "cli/progress_line.h"
#include "cli/utility_options.h"
#include "utilities/maintenance.h"

namespace tallyhawk::cli {

int Delete_Players_Command(Env& env, Arguments& args, Streams io) {
  const GameTypeInfo& type = Game_Type_Option(args);
  const std::optional<std::string> criterion_text = args.Option("--by");
  if (!criterion_text)
    throw UsageError("missing --by CRITERION (" + Quoted_Texts(kDeleteCriteria, '"', " or ") + ")");
  const std::optional<DeleteCriterion> criterion = Find_Delete_Criterion(*criterion_text);
  if (!criterion) throw UsageError(Not_A_Delete_Criterion_Text(*criterion_text));
  const std::optional<std::string> threshold = args.Option("--max");
  if (!threshold) throw UsageError("missing --max N");
  const bool dry_run = args.Flag("--dry-run");
  args.Finish();

  if (dry_run) {
    const DeletionPlan plan =
        Plan_Delete_Players(env, std::string(type.stats_file), *criterion, *threshold)
            .value_or(DeletionPlan{});
    Output out(io.out);
    for (const PlayerRecord& record : plan.removed) {
      if (!record.is_blank()) out.Name(record.name_view()) << '\n';
    }
    out << plan.removed.size() << (plan.removed.size() == 1 ? " record" : " records")
        << " would be removed, " << plan.kept.size() << " kept.\n";
    return 0;
  }

  const std::string stats_path(type.stats_file);
  const Deletion deletion = [&] {
    ProgressLine progress(io, "Examining \"" + stats_path + "\"");
    return Delete_Players(env, stats_path, *criterion, *threshold, progress.Callback());
  }();
  io.out << deletion.removed << (deletion.removed == 1 ? " record" : " records") << " removed, "
         << deletion.kept << " kept.\n";
  return 0;
}

}  // namespace tallyhawk::cli
