// Run_Command: a tallyhawk command line run in this process by the program's own dispatcher,
// over the Env a test chooses, with string streams in place of the standard ones. What needs a
// process of its own (signals, the real exit status, -C on the real Env, a terminal) runs
// through Run_Cli instead.
#pragma once

#include <string>
#include <vector>

#include "env/env.h"
#include "tests/support/run_cli.h"

namespace tallyhawk::testing {

// Runs `args` with `input` on standard input; the status and what was printed. A command line
// that changes the working directory of this process fails the test, and the directory is put
// back.
CliResult Run_Command(Env& env, const std::vector<std::string>& args,
                      const std::string& input = "");

}  // namespace tallyhawk::testing
