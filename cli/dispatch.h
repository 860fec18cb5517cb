// The command line of tallyhawk: the table of its commands, the help texts made from that
// table, and the dispatcher that runs one command line over an Env and three streams. The
// program's main builds the real Env and streams and calls Run; tests call it in process.
#pragma once

#include <string>
#include <vector>

#include "cli/commands.h"
#include "env/env.h"

namespace tallyhawk::cli {

// Runs the command line `words` (the arguments after the program's name), flushes `io.out` and
// returns the exit status: 0 done, 1 the action failed (its text on `io.err`), 2 a usage error
// (its text and a hint to --help on `io.err`). Output that cannot be written is said on
// `io.err`; it makes the status 1 unless the command changes files, whose status then stays
// that of what it did. "-C DIR" makes DIR the working directory of `env`.
int Run(Env& env, const std::vector<std::string>& words, Streams io);

}  // namespace tallyhawk::cli
