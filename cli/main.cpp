// tallyhawk: the recorder's and the utilities' jobs without a window, for scripts and servers.
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/process_start.h"
#include "stats/file_system.h"

namespace tallyhawk::cli {
namespace {

struct Command {
  const char* name;
  int (*run)(Arguments&, Streams);
  const char* usage;
};

constexpr Command kCommands[] = {
    {"record", Record_Command, "record [--game-dir DIR] [--once]"},
    {"list", List_Command, "list --type TYPE"},
    {"rank", Rank_Command, "rank --type TYPE [--by KEY]"},
    {"report", Report_Command, "report --type TYPE [--by KEY] [--comment TEXT] [--out FILE]"},
    {"delete-player", Delete_Player_Command, "delete-player --type TYPE NAME"},
    {"delete-players", Delete_Players_Command, "delete-players --type TYPE --by CRITERION --max N"},
    {"delete-file", Delete_File_Command, "delete-file --type TYPE [--yes]"},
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
    Change_Working_Directory(words[next + 1]);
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
  Streams io{std::cout, std::cerr, std::cin};
  try {
    return Run(Start_Process(argc, argv), io);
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
