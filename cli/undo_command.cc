// tallyhawk undo --type TYPE [--backup N] [--allow-missing]: puts back the stats file as it was
// before the newest (or the N-th newest) backed-up action and merges again every game of the
// type recorded after it. A game recorded since that is missing from the history or cannot be
// read refuses the undo, unless --allow-missing, which goes on without it and names it. The
// undo takes a backup of its own first, so it can be undone in turn.
#include <charconv>

#include "cli/commands.h"
#include "cli/utility_options.h"
#include "utilities/replay.h"

namespace tallyhawk::cli {
namespace {

std::size_t Backup_Number_Option(Arguments& args) {
  const std::optional<std::string> text = args.Option("--backup");
  if (!text) return 1;
  std::size_t number = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), number);
  if (text->empty() || error != std::errc() || end != text->data() + text->size() || number == 0)
    throw UsageError("--backup needs a backup number from 1 up, as 'tallyhawk backups' lists");
  return number;
}

}  // namespace

int Undo_Command(Env& env, Arguments& args, Streams io) {
  const GameTypeInfo& type = Game_Type_Option(args);
  const std::size_t number = Backup_Number_Option(args);
  const ReplayOptions options{.allow_missing = args.Flag("--allow-missing")};
  args.Finish();

  const Undone undone = Undo_Backup(env, type.text, number, options);
  const Backup& backup = undone.backup;
  io.out << "\"" << type.stats_file << "\" put back as it was before " << backup.action << " at "
         << Local_Time_Text(env, backup.taken);
  if (backup.had_file) {
    io.out << " (" << backup.record_count()
           << (backup.record_count() == 1 ? " record)" : " records)");
  } else {
    io.out << " (no file)";
  }
  io.out << "; " << undone.games << (undone.games == 1 ? " game" : " games")
         << " recorded since merged again";
  if (!undone.passed_over.empty()) {
    io.out << "; passed over, missing or unreadable: " << Games_Text(undone.passed_over);
  }
  io.out << ".\n";
  return 0;
}

}  // namespace tallyhawk::cli
