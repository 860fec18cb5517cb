// Runs the tallyhawk program in the current directory and captures what it prints.
#pragma once

#include <string>
#include <vector>

namespace tallyhawk::testing {

struct CliResult {
  int status = -1;
  std::string out;
  std::string err;
};

// Standard input is empty.
CliResult Run_Cli(const std::vector<std::string>& args);
// Standard input holds `input`.
CliResult Run_Cli(const std::vector<std::string>& args, const std::string& input);

}  // namespace tallyhawk::testing
