// The commands of tallyhawk, one function each over the cores. Each takes the Env it works
// through, its arguments and the standard streams, and returns the exit status: 0 done, 1 the
// action failed (its text on `err`). A usage error is thrown as UsageError and becomes status
// 2 in the dispatcher (cli/dispatch.h).
#pragma once

#include <istream>
#include <ostream>

#include "cli/arguments.h"
#include "env/env.h"

namespace tallyhawk::cli {

struct Streams {
  std::ostream& out;
  std::ostream& err;
  std::istream& in;
  // Whether `err` is a terminal, where a progress line may be rewritten in place.
  bool err_is_terminal = false;
};

int Record_Command(Env& env, Arguments& args, Streams io);
int List_Command(Env& env, Arguments& args, Streams io);
int Rank_Command(Env& env, Arguments& args, Streams io);
int Report_Command(Env& env, Arguments& args, Streams io);
int Delete_Player_Command(Env& env, Arguments& args, Streams io);
int Delete_Players_Command(Env& env, Arguments& args, Streams io);
int Delete_File_Command(Env& env, Arguments& args, Streams io);
int History_Command(Env& env, Arguments& args, Streams io);
int Rebuild_Command(Env& env, Arguments& args, Streams io);
int Backups_Command(Env& env, Arguments& args, Streams io);
int Undo_Command(Env& env, Arguments& args, Streams io);
int Site_Command(Env& env, Arguments& args, Streams io);
int Import_Command(Env& env, Arguments& args, Streams io);
int Alias_Command(Env& env, Arguments& args, Streams io);
int Aliases_Command(Env& env, Arguments& args, Streams io);

}  // namespace tallyhawk::cli
