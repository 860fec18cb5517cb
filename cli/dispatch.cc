#include "cli/dispatch.h"

#include <string_view>

#include "stats/game_type.h"
#include "stats/version.h"
#include "utilities/maintenance.h"
#include "utilities/ranking.h"

namespace tallyhawk::cli {
namespace {

struct Command {
  const char* name;
  int (*run)(Env&, Arguments&, Streams);
  const char* usage;
  const char* about;  // what the command does, for its --help
};

constexpr Command kCommands[] = {
    {"record", Record_Command, "record [--game-dir DIR] [--once]",
     "Records the games of the game directory DIR (default: the first line of\n"
     "\"Tallyhawk.inf\") into the stats files: until interrupted, or with --once one pass\n"
     "over the logs there.\n"},
    {"list", List_Command, "list --type TYPE [--json]",
     "Prints the names of the players, one per line, then their totals. A control character in\n"
     "a name is written as \\t, \\n, \\r or \\xHH and a backslash as \\\\; bytes 128-255 are\n"
     "written as stored (Latin-1). With --json: one object, names as UTF-8 JSON strings.\n"},
    {"rank", Rank_Command, "rank --type TYPE [--by KEY] [--json]",
     "Ranks the stats file by KEY and prints one tab-separated line per ranked record: rank,\n"
     "name, skill, kills, kills per game, deaths, rounds fired, rounds taken, average hit %,\n"
     "games. Names are written as by list. With --json: an array of objects instead.\n"},
    {"report", Report_Command,
     "report --type TYPE [--by KEY] [--comment TEXT] [--out FILE] [--top N]",
     "Ranks the stats file by KEY and writes the ranking as an HTML page (default name\n"
     "\"Stats_adver.html\" or \"Stats_coop.html\"); --top N keeps the best N players.\n"},
    {"delete-player", Delete_Player_Command, "delete-player --type TYPE NAME",
     "Blanks every record named exactly NAME, after keeping a backup.\n"},
    {"delete-players", Delete_Players_Command,
     "delete-players --type TYPE --by CRITERION --max N [--dry-run]",
     "Removes every record whose CRITERION is N or less, after keeping a backup; with --dry-run\n"
     "prints the names it would remove and changes nothing.\n"},
    {"delete-file", Delete_File_Command, "delete-file --type TYPE [--yes]",
     "Deletes the stats file of TYPE, after asking unless --yes is given, and keeps a backup.\n"},
    {"history", History_Command, "history --type TYPE [NAME] [--json]",
     "Prints one line per recorded game of TYPE, oldest first: game id, time recorded, players;\n"
     "with NAME, one line per game NAME played: game id, time, status, kills, hit %, rounds\n"
     "fired, rounds taken. An entry that cannot be read is named on standard error, the\n"
     "others are listed, and the exit status is 1.\n"},
    {"rebuild", Rebuild_Command, "rebuild --type TYPE [--yes] [--allow-missing]",
     "Replaces the stats file of TYPE with the merge of every game of TYPE in the history,\n"
     "after asking unless --yes is given. A backup is kept first. A game missing from the\n"
     "history (from its oldest entry on) or unreadable stops it, naming the game; with\n"
     "--allow-missing it goes on without such games and names them.\n"},
    {"backups", Backups_Command, "backups --type TYPE",
     "Lists the kept backups of TYPE, newest first: number, time taken, the action that\n"
     "followed, records. A damaged backup is named on standard error, the others are\n"
     "listed, and the exit status is 1.\n"},
    {"undo", Undo_Command, "undo --type TYPE [--backup N] [--allow-missing]",
     "Puts back the stats file as it was before the newest (or the N-th) backed-up action and\n"
     "merges again every game of TYPE recorded since. A backup is kept first. A game recorded\n"
     "since that is missing from the history or unreadable stops it, naming the game; with\n"
     "--allow-missing it goes on without such games and names them.\n"},
};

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
         "backups --type TYPE' lists the backups that undo --backup N can choose from.\n";
}

// "NAME, one of:" and the texts, one per line, indented.
template <typename Entries>
void Print_Choices(std::ostream& out, std::string_view name, const Entries& entries,
                   std::string_view default_text) {
  out << "\n" << name << ", one of";
  if (!default_text.empty()) out << " (default: " << default_text << ")";
  out << ":\n";
  for (const auto& entry : entries) out << "  " << entry.text << "\n";
}

// The usage and description of `command`, then the valid texts of each placeholder it takes.
void Print_Command_Help(std::ostream& out, const Command& command) {
  const std::string_view usage = command.usage;
  out << "usage: tallyhawk [-C DIR] " << usage << "\n\n" << command.about;
  if (usage.find("TYPE") != usage.npos) Print_Choices(out, "TYPE", kGameTypes, "");
  if (usage.find("KEY") != usage.npos) Print_Choices(out, "KEY", kRankKeys, kDefaultRankKeyText);
  if (usage.find("CRITERION") != usage.npos) Print_Choices(out, "CRITERION", kDeleteCriteria, "");
}

// The command line's options before the command, then the command; throws UsageError for a
// line that names nothing to do.
int Dispatch(Env& env, const std::vector<std::string>& words, Streams io) {
  std::size_t next = 0;
  while (next < words.size()) {
    const std::string& word = words[next];
    if (word == "--help" || word == "-h") {
      Print_Help(io.out);
      return 0;
    }
    if (word == "--version") {
      io.out << "tallyhawk " TALLYHAWK_VERSION "\n";
      return 0;
    }
    if (word != "-C") break;
    if (next + 1 >= words.size()) throw UsageError("option -C needs a directory");
    env.Change_Working_Directory(words[next + 1]);
    next += 2;
  }
  if (next >= words.size()) throw UsageError("no command given");
  for (const Command& command : kCommands) {
    if (words[next] != command.name) continue;
    Arguments args(
        std::vector<std::string>(words.begin() + static_cast<long>(next) + 1, words.end()));
    if (args.Flag("--help")) {
      Print_Command_Help(io.out, command);
      return 0;
    }
    return command.run(env, args, io);
  }
  throw UsageError("unknown command '" + words[next] + "'");
}

}  // namespace

int Run(Env& env, const std::vector<std::string>& words, Streams io) {
  try {
    return Dispatch(env, words, io);
  } catch (const UsageError& error) {
    io.err << "tallyhawk: " << error.what() << "\n";
    io.err << "Try 'tallyhawk --help'.\n";
    return 2;
  } catch (const std::exception& error) {
    io.err << error.what() << "\n";
    return 1;
  }
}

}  // namespace tallyhawk::cli
