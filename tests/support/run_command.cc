/*
 * Feeds a command line its input from a string and collects both outputs in strings, so a test can
 * compare them without starting a process.
 */
#include "tests/support/run_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "cli/dispatch.h"

namespace tallyhawk::testing {

CliResult Run_Command(Env& env, const std::vector<std::string>& args, const std::string& input) {
  const std::filesystem::path directory = std::filesystem::current_path();
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  CliResult result;
  result.status = cli::Run(env, args, {out, err, in});
  result.out = out.str();
  result.err = err.str();
  // ADD_FAILURE does not leave the function, so the caller still gets the result.
  if (std::filesystem::current_path() != directory) {
    std::filesystem::current_path(directory);
    ADD_FAILURE() << "the command line changed the working directory of the tests; run it with "
                     "Run_Cli";
  }
  return result;
}

}  // namespace tallyhawk::testing
