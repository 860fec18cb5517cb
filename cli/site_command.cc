// tallyhawk site --out DIR [--type TYPE]: the league site of both game types, or of TYPE, built
// into DIR; prints how many pages were written, kept as they were and removed.
#include "cli/commands.h"
#include "site/site.h"

namespace tallyhawk::cli {

int Site_Command(Env& env, Arguments& args, Streams io) {
  const std::optional<std::string> directory = args.Option("--out");
  const std::optional<std::string> type_text = args.Option("--type");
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
  const site::SiteCounts counts = site::Build_Site(env, *directory, types);
  io.out << counts.written << " pages written, " << counts.kept << " kept, " << counts.removed
         << " removed.\n";
  return 0;
}

}  // namespace tallyhawk::cli
