#include "tests/support/run_cli.h"

#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/temp_dir.h"

namespace tallyhawk::testing {

CliResult Run_Cli(const std::vector<std::string>& args) { return Run_Cli(args, ""); }

CliResult Run_Cli(const std::vector<std::string>& args, const std::string& input) {
  char in_name[] = "/tmp/tallyhawk-in-XXXXXX";
  const int in_fd = ::mkstemp(in_name);
  Write_File(in_name, input);
  char out_name[] = "/tmp/tallyhawk-out-XXXXXX";
  char err_name[] = "/tmp/tallyhawk-err-XXXXXX";
  const int out_fd = ::mkstemp(out_name);
  const int err_fd = ::mkstemp(err_name);
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(out_fd, 1);
    ::dup2(err_fd, 2);
    ::dup2(in_fd, 0);
    std::vector<char*> argv = {const_cast<char*>(TALLYHAWK_CLI)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(TALLYHAWK_CLI, argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(in_fd);
  ::close(out_fd);
  ::close(err_fd);
  CliResult result{WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status),
                   Read_File(out_name), Read_File(err_name)};
  ::unlink(in_name);
  ::unlink(out_name);
  ::unlink(err_name);
  return result;
}

}  // namespace tallyhawk::testing
