// The commands of tallyhawk, one function each over the cores. Each takes its arguments and
// the standard streams, and returns the exit status: 0 done, 1 the action failed (its text
// on `err`). A usage error is thrown as UsageError and becomes status 2 in main.
#pragma once

#include <istream>
#include <ostream>

#include "cli/arguments.h"

namespace tallyhawk::cli {

struct Streams {
  std::ostream& out;
  std::ostream& err;
  std::istream& in;
};

int Record_Command(Arguments& args, Streams io);
int List_Command(Arguments& args, Streams io);
int Rank_Command(Arguments& args, Streams io);
int Report_Command(Arguments& args, Streams io);
int Delete_Player_Command(Arguments& args, Streams io);
int Delete_Players_Command(Arguments& args, Streams io);
int Delete_File_Command(Arguments& args, Streams io);
int History_Command(Arguments& args, Streams io);
int Rebuild_Command(Arguments& args, Streams io);
int Backups_Command(Arguments& args, Streams io);
int Undo_Command(Arguments& args, Streams io);

}  // namespace tallyhawk::cli
