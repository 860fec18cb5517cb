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

CliResult Run_Cli(const std::vector<std::string>& args);

}  // namespace tallyhawk::testing
