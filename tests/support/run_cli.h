// Runs the tallyhawk program in the current directory and captures what it prints: to the end
// (Run_Cli), or left running while the test acts on it (CliProcess). For what needs a process
// of its own: signals, the exit status, -C, another user or limits, a terminal; other command
// tests run in process (run_command.h). POSIX in run_cli.cc, Windows in run_cli_windows.cc.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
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
  // Seconds after which the program is killed by SIGALRM (status 142), so that a program that
  // hangs fails its test instead of stopping it. 0 for none.
  unsigned time_limit_seconds = 0;
};

// Standard input is empty.
CliResult Run_Cli(const std::vector<std::string>& args);
// Standard input holds `input`.
CliResult Run_Cli(const std::vector<std::string>& args, const std::string& input);
CliResult Run_Cli(const std::vector<std::string>& args, const CliOptions& options);

// A tallyhawk process that runs until the test stops it. What it prints so far can be read at
// any time. Destroying a process that still runs kills it.
class CliProcess {
 public:
  explicit CliProcess(const std::vector<std::string>& args);
  ~CliProcess();
  CliProcess(const CliProcess&) = delete;
  CliProcess& operator=(const CliProcess&) = delete;

  std::string Out() const;
  std::string Err() const;

  // Sends `signal` and waits for the process to end: its exit status, 128 + the signal that
  // killed it, or -1 when it had not ended after `timeout` (it is then killed).
  int Stop(int signal, std::chrono::milliseconds timeout);

 private:
  std::string out_name_;
  std::string err_name_;
  std::intptr_t process_ = -1;  // the process id; its handle on Windows
};

// Checks `condition` every `poll` until it holds (true) or `timeout` has passed (false).
bool Wait_Until(const std::function<bool()>& condition, std::chrono::milliseconds timeout,
                std::chrono::milliseconds poll = std::chrono::milliseconds(1));

}  // namespace tallyhawk::testing
