// tallyhawk rebuild --type TYPE [--yes] [--allow-missing]: replaces the stats file of the type
// with the merge of every game of the type in the history, after a confirmation read from
// standard input unless --yes is given. A game missing from the history (between its oldest
// entry and the newest game given) or unreadable refuses the rebuild, unless --allow-missing,
// which goes on without it and names it. The file as it was is kept as a backup, so undo puts
// it back.
#include "cli/commands.h"
#include "cli/confirm.h"
#include "cli/utility_options.h"
#include "utilities/replay.h"

namespace tallyhawk::cli {

int Rebuild_Command(Env& env, Arguments& args, Streams io) {
  const GameTypeInfo& type = Game_Type_Option(args);
  const bool yes = args.Flag("--yes");
  const ReplayOptions options{.allow_missing = args.Flag("--allow-missing")};
  args.Finish();

  const std::string question = "Replace \"" + std::string(type.stats_file) +
                               "\" with the merge of every " + std::string(type.text) +
                               " game in the history?";
  if (!yes && !Confirmed(io, question)) {
    io.out << "Nothing was rebuilt.\n";
    return 0;
  }
  const Rebuilt rebuilt = Rebuild_Stats_File(env, type.text, options);
  io.out << "\"" << type.stats_file << "\" rebuilt from " << rebuilt.games
         << (rebuilt.games == 1 ? " game" : " games");
  if (rebuilt.first_id > 1) {
    io.out << " (the history starts at game " << rebuilt.first_id
           << "; older games were moved away)";
  }
  io.out << ": " << rebuilt.records << (rebuilt.records == 1 ? " record" : " records");
  if (!rebuilt.passed_over.empty()) {
    io.out << "; passed over, missing or unreadable: " << Games_Text(rebuilt.passed_over);
  }
  io.out << ". 'tallyhawk undo --type " << type.text << "' puts back the file as it was.\n";
  return 0;
}

}  // namespace tallyhawk::cli
