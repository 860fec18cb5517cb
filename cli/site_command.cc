// tallyhawk site --out DIR [--type TYPE] [--since DATE] [--until DATE]: the league site of both
// game types, or of TYPE, of the whole history or of a period, built into DIR; prints how many
// pages were written, kept as they were and removed.
#include "cli/commands.h"
#include "cli/utility_options.h"
#include "site/site.h"

namespace tallyhawk::cli {

int Site_Command(Env& env, Arguments& args, Streams io) {
  const std::optional<std::string> directory = args.Option("--out");
  const std::optional<std::string> type_text = args.Option("--type");
  const Period period = Period_Option(args);
  args.Finish();
  if (!directory || directory->empty()) throw UsageError("missing --out DIR");

  std::vector<const GameTypeInfo*> types;
  if (type_text) {
    const GameTypeInfo* type = Find_Game_Type(*type_text);
    if (type == nullptr) throw UsageError(Not_A_Game_Type_Text(*type_text));
    types.push_back(type);
  } else {
    for (const GameTypeInfo& type : kGameTypes) types.push_back(&type);
  }
  const site::SiteBuilt built = site::Build_Site(env, *directory, types, period);
  const site::SiteCounts& counts = built.counts;
  io.out << counts.written << " pages written, " << counts.kept << " kept, " << counts.removed
         << " removed.\n";
  for (const UnreadableEntry& entry : built.unreadable)
    io.err << entry.text << "; its game is left out of the site\n";
  return built.unreadable.empty() ? 0 : 1;
}

}  // namespace tallyhawk::cli
