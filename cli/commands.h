// The commands of tallyhawk, one function each over the cores. Each takes its arguments and
// the two output streams, and returns the exit status: 0 done, 1 the action failed (its text
// on `err`). A usage error is thrown as UsageError and becomes status 2 in main.
#pragma once

#include <ostream>

#include "cli/arguments.h"

namespace tallyhawk::cli {

struct Streams {
  std::ostream& out;
  std::ostream& err;
};

int Record_Command(Arguments& args, Streams io);

}  // namespace tallyhawk::cli
