/*
 * Turns a command line into one call of a command function and an exit status. Run passes the
 * words to Dispatch, which handles the options before the command, looks the command up in
 * kCommands and hands it the remaining words as Arguments. Exceptions end in Run, which turns them
 * into messages and a status; Finish_Output then flushes the output and may change that status.
 * Dispatch reports through changes_files whether files may have been altered, and Finish_Output
 * depends on it. The help texts are built from the same table.
 */
#include "cli/dispatch.h"

#include <string_view>

#include "stats/game_type.h"
#include "stats/version.h"
#include "utilities/maintenance.h"
#include "utilities/ranking.h"

namespace tallyhawk::cli {
namespace {

// One row of kCommands. `usage` is also data: Print_Command_Help searches it for placeholder words
// to choose the lists it adds. `run` also serves as the command's identity where Dispatch singles
// out rank.
struct Command {
  const char* name;
  int (*run)(Env&, Arguments&, Streams);
  const char* usage;
  // Printed as it stands, so the text brings its own line breaks, the last one included.
  const char* about;  // what the command does, for its --help
  // Whether the command changes files (its output then only tells what it did) rather than
  // only printing what it reads.
  bool changes_files;
};

// A new command needs a row here to be reachable and to show up in the help, which keeps this
// order. Names are compared whole, with no abbreviations. The row of rank says true although it
// prints its result, since ranking rewrites the stats file; Dispatch exempts its period form.
constexpr Command kCommands[] = {
    {"record", Record_Command, "record [--game-dir DIR] [--once] [--site DIR]",
     "Records the games of the game directory DIR (default: the first line of\n"
     "\"Tallyhawk.inf\") into the stats files: until interrupted, or with --once one pass\n"
     "over the logs there. With --site DIR (default: SiteDirectory of Tallyhawk.ini), brings\n"
     "the league site in DIR up to date after each game.\n",
     true},
    {"list", List_Command, "list --type TYPE [--since DATE] [--until DATE] [--json]",
     "Prints the names of the players, one per line, then their totals. A control character in\n"
     "a name is written as \\t, \\n, \\r or \\xHH and a backslash as \\\\; its other characters\n"
     "(stored in Latin-1) in UTF-8. With --json: one object, names as UTF-8 JSON strings.\n",
     false},
    {"rank", Rank_Command, "rank --type TYPE [--by KEY] [--since DATE] [--until DATE] [--json]",
     "Ranks the stats file by KEY and prints one tab-separated line per ranked record: rank,\n"
     "name, skill, kills, kills per game, deaths, rounds fired, rounds taken, average hit %,\n"
     "games. Names are written as by list. With --json: an array of objects instead.\n"
     "A period's ranking rewrites no file.\n",
     true},
    {"report", Report_Command,
     "report --type TYPE [--by KEY] [--comment TEXT] [--out FILE] [--top N] [--since DATE] "
     "[--until DATE]",
     "Ranks the stats file by KEY and writes the ranking as an HTML page (default name\n"
     "\"Stats_adver.html\" or \"Stats_coop.html\"); --top N keeps the best N players.\n",
     true},
    {"delete-player", Delete_Player_Command, "delete-player --type TYPE NAME",
     "Blanks every record named exactly NAME, after keeping a backup. NAME is read as list\n"
     "writes names: in UTF-8, with the escapes \\t, \\n, \\r, \\xHH and \\\\ (a backslash).\n",
     true},
    {"delete-players", Delete_Players_Command,
     "delete-players --type TYPE --by CRITERION --max N [--dry-run]",
     "Removes every record whose CRITERION is N or less, after keeping a backup; with --dry-run\n"
     "prints the names it would remove and changes nothing.\n",
     true},
    {"delete-file", Delete_File_Command, "delete-file --type TYPE [--yes]",
     "Deletes the stats file of TYPE, after asking unless --yes is given, and keeps a backup.\n",
     true},
    {"history", History_Command,
     "history --type TYPE [NAME] [--since DATE] [--until DATE] [--json]",
     "Prints one line per recorded game of TYPE, oldest first: game id, time recorded, players;\n"
     "with NAME, one line per game NAME played: game id, time, status, kills, hit %, rounds\n"
     "fired, rounds taken. NAME is read as by delete-player; names are written as by list.\n"
     "An entry that cannot be read is named on standard error, the others are listed, and\n"
     "the exit status is 1.\n",
     false},
    {"rebuild", Rebuild_Command, "rebuild --type TYPE [--yes] [--allow-missing]",
     "Replaces the stats file of TYPE with the merge of every game of TYPE in the history,\n"
     "after asking unless --yes is given. A backup is kept first. A game missing from the\n"
     "history (from its oldest entry on) or unreadable stops it, naming the game; with\n"
     "--allow-missing it goes on without such games and names them.\n",
     true},
    {"backups", Backups_Command, "backups --type TYPE",
     "Lists the kept backups of TYPE, newest first: number, time taken, the action that\n"
     "followed, records. A damaged backup is named on standard error, the others are\n"
     "listed, and the exit status is 1.\n",
     false},
    {"undo", Undo_Command, "undo --type TYPE [--backup N] [--allow-missing]",
     "Puts back the stats file as it was before the newest (or the N-th) backed-up action and\n"
     "merges again every game of TYPE recorded since. A backup is kept first. A game recorded\n"
     "since that is missing from the history or unreadable stops it, naming the game; with\n"
     "--allow-missing it goes on without such games and names them.\n",
     true},
    {"site", Site_Command, "site --out DIR [--type TYPE] [--since DATE] [--until DATE]",
     "Writes a static website of the statistics of both types, or of TYPE, into DIR: rankings,\n"
     "a page per player and per game, activity; DIR/index.html is its front page. Rewrites\n"
     "only the pages that change and removes those of players and games that are gone.\n"
     "Each month's rankings have pages of their own.\n",
     true},
    {"import", Import_Command, "import --from DIR [--dry-run]",
     "Merges into the stats files and the history every game of the history folder DIR\n"
     "(another recorder's \"Tallyhawk.history\") that is not here yet, oldest first. A game\n"
     "already here (recorded by the same recorder with the same id, or with the same log\n"
     "bytes) is passed over, so importing again changes nothing. With --dry-run prints what it\n"
     "would import and changes nothing. An entry that cannot be read yet is named on standard\n"
     "error and taken by the next import.\n",
     true},
    {"alias", Alias_Command, "alias --type TYPE OLD NEW | alias --type TYPE --remove OLD",
     "Makes OLD a name of the player NEW: OLD's record is merged into NEW's, after keeping a\n"
     "backup, and every later game, rebuild and undo counts OLD's figures to NEW. --remove\n"
     "ends the alias; the next rebuild splits the figures again. Names are read as by\n"
     "delete-player. NEW may not be an alias itself.\n",
     true},
    {"aliases", Aliases_Command, "aliases --type TYPE",
     "Prints one line per alias of TYPE: OLD, a tab, NEW. Names are written as by list.\n", false},
};

// `text` in lines of at most 88 characters, broken at blanks.
void Print_Wrapped(std::ostream& out, std::string_view text) {
  constexpr std::size_t kWidth = 88;
  while (text.size() > kWidth) {
    // The search starts at index 88, so a blank there still gives a full line of 88 characters.
    // The text must have a blank in its first 89 characters while it is longer than 88; without
    // one, rfind finds nothing and the text is not shortened.
    const std::size_t blank = text.rfind(' ', kWidth);
    out << text.substr(0, blank) << "\n";
    text.remove_prefix(blank + 1);
  }
  out << text << "\n";
}

void Print_Help(std::ostream& out) {
  out << "usage: tallyhawk [-C DIR] COMMAND [OPTIONS]\n"
         "\n"
         "Keeps cumulative player statistics of Rogue Spear games in the stats files\n"
         "\"stats.log\" and \"coop_stats.log\" of the working directory.\n"
         "\n"
         "  -C DIR       work as if started in DIR\n"
         "  --help       show this help; COMMAND --help shows the command's\n"
         "  --version    show the version\n"
         "\n"
         "commands:\n";
  for (const Command& command : kCommands) out << "  " << command.usage << "\n";
  out << "\n"
         "Every recorded game is kept in the history (\"Tallyhawk.history\"). Deleting players\n"
         "or a stats file, here or in hawkdesk, first keeps a backup of the file: 'tallyhawk\n"
         "undo --type TYPE' puts it back and merges again the games recorded since; 'tallyhawk\n"
         "backups --type TYPE' lists the backups that undo --backup N can choose from.\n"
         "\n";
  // Built whole before printing, because the list of names comes from the table and the line
  // breaks depend on the total text.
  std::string exit_status =
      "Exit status: 0 done; 1 the action failed (its message on standard error); 2 usage "
      "error. When standard output cannot be written, standard error says so, and the "
      "commands that change files (";
  // Empty before the first name, so the list reads "record, rank, report" without a leading comma.
  const char* separator = "";
  for (const Command& command : kCommands) {
    if (!command.changes_files) continue;
    exit_status.append(separator).append(command.name);
    separator = ", ";
  }
  exit_status +=
      ") keep the exit status of what they did; the others, --help, --version and "
      "--dry-run, whose output is all they do, exit 1.";
  Print_Wrapped(out, exit_status);
}

// "NAME, one of:" and the texts, one per line, indented.
template <typename Entries>
void Print_Choices(std::ostream& out, std::string_view name, const Entries& entries,
                   std::string_view default_text) {
  // Works with a table whose entries have a printable `text`; an empty `default_text` leaves the
  // default out.
  out << "\n" << name << ", one of";
  if (!default_text.empty()) out << " (default: " << default_text << ")";
  out << ":\n";
  for (const auto& entry : entries) out << "  " << entry.text << "\n";
}

// The usage and description of `command`, then the valid texts of each placeholder it takes.
void Print_Command_Help(std::ostream& out, const Command& command) {
  const std::string_view usage = command.usage;
  out << "usage: tallyhawk [-C DIR] " << usage << "\n\n" << command.about;
  // A plain, case-sensitive search: "--type" does not count as TYPE. The usage of rank holds TYPE,
  // KEY and DATE and gets three additions, that of import none.
  if (usage.find("TYPE") != usage.npos) Print_Choices(out, "TYPE", kGameTypes, "");
  if (usage.find("KEY") != usage.npos) Print_Choices(out, "KEY", kRankKeys, kDefaultRankKeyText);
  if (usage.find("CRITERION") != usage.npos) Print_Choices(out, "CRITERION", kDeleteCriteria, "");
  if (usage.find("DATE") != usage.npos) {
    out << "\n--since DATE, --until DATE: only the games recorded from, and to, that day (both\n"
           "inclusive; DATE is YYYY-MM-DD, local time), their figures summed from the history\n"
           "as the stats file would hold them had it received only those games. No stats file\n"
           "is read or changed: a ranking of a period rewrites nothing.\n";
  }
}

// The command line's options before the command, then the command; throws UsageError for a
// line that names nothing to do. `changes_files` is set when a command that may change files
// runs.
int Dispatch(Env& env, const std::vector<std::string>& words, Streams io, bool& changes_files) {
  // Index of the first word not yet used. After "-C", "logs", "list" it ends at 2, the command.
  std::size_t next = 0;
  while (next < words.size()) {
    const std::string& word = words[next];
    // Answered at once, so words after it are not looked at; a "-C" before it has already taken
    // effect.
    if (word == "--help" || word == "-h") {
      Print_Help(io.out);
      return 0;
    }
    if (word == "--version") {
      io.out << "tallyhawk " TALLYHAWK_VERSION "\n";
      return 0;
    }
    // Any other word is taken for the command, even one with dashes: "--foo" ends as an unknown
    // command.
    if (word != "-C") break;
    if (next + 1 >= words.size()) throw UsageError("option -C needs a directory");
    env.Change_Working_Directory(words[next + 1]);
    next += 2;
  }
  if (next >= words.size()) throw UsageError("no command given");
  for (const Command& command : kCommands) {
    if (words[next] != command.name) continue;
    // A copy of the words after the command's name, since Arguments erases what is taken while
    // `words` is const.
    Arguments args(
        std::vector<std::string>(words.begin() + static_cast<long>(next) + 1, words.end()));
    // Looked for before the command sees its arguments, so help works without the options it
    // requires. After a "--" the word belongs to the command and may be a player's name.
    if (args.Flag("--help")) {
      Print_Command_Help(io.out, command);
      return 0;
    }
    // A ranking of a period, like a dry run, only prints.
    const bool only_prints =
        args.Has_Flag("--dry-run") ||
        (command.run == Rank_Command && (args.Has_Option("--since") || args.Has_Option("--until")));
    // Set before the call, because a command that throws returns nothing and Run still needs the
    // value. The tests above only look, leaving --dry-run, --since and --until for the command. So
    // "rank --since 2025-01-01" gives false and plain "rank" gives true.
    changes_files = command.changes_files && !only_prints;
    return command.run(env, args, io);
  }
  throw UsageError("unknown command '" + words[next] + "'");
}

// The exit status of a run that ended with `status`, once its output is handed on. Output
// that cannot be written fails a command that only prints; a command that changed files keeps
// its status, so that a script does not do again what was done.
int Finish_Output(Streams io, int status, bool changes_files) {
  // A stream stays failed once a write fails, so this one test covers earlier output as well as
  // the flush.
  if (io.out.flush()) return status;
  if (changes_files) {
    io.err << "tallyhawk: the output could not be written; this does not undo or fail the "
              "command, whose exit status says how it went\n";
    return status;
  }
  io.err << "tallyhawk: the output could not be written\n";
  // Only success turns into 1; a usage error keeps its 2.
  return status == 0 ? 1 : status;
}

}  // namespace

int Run(Env& env, const std::vector<std::string>& words, Streams io) {
  // Starts false, so a line refused before a command is chosen counts as changing nothing.
  bool changes_files = false;
  int status = 0;
  try {
    status = Dispatch(env, words, io, changes_files);
  } catch (const UsageError& error) {
    // This handler comes before the general one, so a UsageError ends with 2 and the pointer to
    // the help; the general handler prints just the message and gives 1.
    io.err << "tallyhawk: " << error.what() << "\n";
    io.err << "Try 'tallyhawk --help'.\n";
    status = 2;
  } catch (const std::exception& error) {
    io.err << error.what() << "\n";
    status = 1;
  }
  // Reached after failures too, so text printed before an exception is still flushed, and a lost
  // output is reported beside the error.
  return Finish_Output(io, status, changes_files);
}

}  // namespace tallyhawk::cli
