// tallyhawk: the recorder's and the utilities' jobs without a window, for scripts and servers.
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"

namespace tallyhawk::cli {
namespace {

struct Command {
  const char* name;
  int (*run)(Arguments&, Streams);
  const char* usage;
};

constexpr Command kCommands[] = {
    {"record", Record_Command, "record [--game-dir DIR] [--once]"},
    {"list", List_Command, "list --type TYPE [--json]"},
    {"rank", Rank_Command, "rank --type TYPE [--by KEY] [--json]"},
    {"report", Report_Command, "report --type TYPE [--by KEY] [--comment TEXT] [--out FILE]"},
    {"delete-player", Delete_Player_Command, "delete-player --type TYPE NAME"},
    {"delete-players", Delete_Players_Command,
     "delete-players --type TYPE --by CRITERION --max N [--dry-run]"},
    {"delete-file", Delete_File_Command, "delete-file --type TYPE [--yes]"},
    {"history", History_Command, "history --type TYPE [NAME] [--json]"},
    {"rebuild", Rebuild_Command, "rebuild --type TYPE [--yes]"},
    {"backups", Backups_Command, "backups --type TYPE"},
    {"undo", Undo_Command, "undo --type TYPE [--backup N]"},
};

void Print_Help(std::ostream& out) {
  out << "usage: tallyhawk [-C DIR] COMMAND [OPTIONS]\n"
         "\n"
         "Keeps cumulative player statistics of Rogue Spear games in the stats files\n"
         "\"stats.log\" and \"coop_stats.log\" of the working directory.\n"
         "\n"
         "  -C DIR       work as if started in DIR\n"
         "  --help       show this help\n"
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

int Run(std::vector<std::string> words, Streams io) {
  std::size_t next = 0;
  while (next < words.size()) {
    const std::string& word = words[next];
    if (word == "--help" || word == "-h") {
      Print_Help(io.out);
      return 0;
    }
    if (word == "--version") {
      io.out << "tallyhawk 3.3\n";
      return 0;
    }
    if (word != "-C") break;
    if (next + 1 >= words.size()) throw UsageError("option -C needs a directory");
    if (::chdir(words[next + 1].c_str()) != 0) {
      throw Error("Cannot change to the directory \"" + words[next + 1] +
                  "\": " + std::strerror(errno));
    }
    next += 2;
  }
  if (next >= words.size()) throw UsageError("no command given");
  for (const Command& command : kCommands) {
    if (words[next] != command.name) continue;
    Arguments args(
        std::vector<std::string>(words.begin() + static_cast<long>(next) + 1, words.end()));
    if (args.Flag("--help")) {
      io.out << "usage: tallyhawk [-C DIR] " << command.usage << "\n";
      return 0;
    }
    return command.run(args, io);
  }
  throw UsageError("unknown command '" + words[next] + "'");
}

}  // namespace
}  // namespace tallyhawk::cli

int main(int argc, char** argv) {
  using namespace tallyhawk::cli;
  std::setlocale(LC_TIME, "");  // dates and times in the user's regional formats
  Streams io{std::cout, std::cerr, std::cin};
  try {
    return Run(std::vector<std::string>(argv + 1, argv + argc), io);
  } catch (const UsageError& error) {
    std::cerr << "tallyhawk: " << error.what() << "\n";
    std::cerr << "Try 'tallyhawk --help'.\n";
    return 2;
  } catch (const tallyhawk::Error& error) {
    std::cerr << error.what() << "\n";
    return 1;
  } catch (const std::exception& error) {
    std::cerr << error.what() << "\n";
    return 1;
  }
}
