// tallyhawk import --from DIR [--dry-run]: merges into the stats files and the history every
// game of the history folder DIR (another recorder's "Tallyhawk.history", copied or kept in step
// by a file-sync tool) that is not here yet, oldest first, each as one journalled step. Prints
// "N games imported, M already here."; with --dry-run what an import would print, changing
// nothing. An entry of DIR that cannot be read yet (half-copied, damaged, newer) is named on
// standard error and taken by the next import once it reads whole.
#include "cli/commands.h"
#include "utilities/import_history.h"

namespace tallyhawk::cli {

int Import_Command(Env& env, Arguments& args, Streams io) {
  const std::optional<std::string> folder = args.Option("--from");
  if (!folder) throw UsageError("missing --from DIR");
  const ImportOptions options{.dry_run = args.Flag("--dry-run")};
  args.Finish();

  const Imported imported = Import_History(env, *folder, options);
  for (const UnreadableEntry& entry : imported.unreadable)
    io.err << "tallyhawk: " << entry.text << "; passed over until it reads whole\n";
  io.out << imported.imported << (imported.imported == 1 ? " game" : " games")
         << (options.dry_run ? " would be imported, " : " imported, ") << imported.already_here
         << " already here.\n";
  return 0;
}

}  // namespace tallyhawk::cli
