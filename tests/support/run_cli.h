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

struct CliOptions {
  std::string input;  // standard input
  // Run as the unprivileged user "nobody" (when the tests run as root), so that file
  // permissions apply: root writes read-only files and renames in read-only directories.
  bool unprivileged = false;
  // Largest file the program may write, in bytes (RLIMIT_FSIZE): a full disk. 0 for none.
  long file_size_limit = 0;
};

// Standard input is empty.
CliResult Run_Cli(const std::vector<std::string>& args);
// Standard input holds `input`.
CliResult Run_Cli(const std::vector<std::string>& args, const std::string& input);
CliResult Run_Cli(const std::vector<std::string>& args, const CliOptions& options);

}  // namespace tallyhawk::testing
