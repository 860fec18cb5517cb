#include "tests/support/run_cli.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "tests/support/temp_dir.h"

namespace tallyhawk::testing {
namespace {

// Starts tallyhawk with `args`, its output going to the files and its standard input read
// from `in_fd` (empty when it is -1).
pid_t Spawn(const std::vector<std::string>& args, int out_fd, int err_fd, int in_fd = -1) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(out_fd, 1);
    ::dup2(err_fd, 2);
    ::dup2(in_fd >= 0 ? in_fd : ::open("/dev/null", O_RDONLY), 0);
    std::vector<char*> argv = {const_cast<char*>(TALLYHAWK_CLI)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(TALLYHAWK_CLI, argv.data());
    ::_exit(127);
  }
  return child;
}

int Exit_Status(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A fresh temporary file, open for the child to read or write.
int Output_File(std::string& name) {
  name = "/tmp/tallyhawk-output-XXXXXX";
  return ::mkstemp(name.data());
}

}  // namespace

CliResult Run_Cli(const std::vector<std::string>& args) { return Run_Cli(args, ""); }

CliResult Run_Cli(const std::vector<std::string>& args, const std::string& input) {
  std::string in_name;
  std::string out_name;
  std::string err_name;
  const int in_fd = Output_File(in_name);
  Write_File(in_name, input);
  const int out_fd = Output_File(out_name);
  const int err_fd = Output_File(err_name);
  const pid_t child = Spawn(args, out_fd, err_fd, in_fd);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(in_fd);
  ::close(out_fd);
  ::close(err_fd);
  CliResult result{Exit_Status(status), Read_File(out_name), Read_File(err_name)};
  ::unlink(in_name.c_str());
  ::unlink(out_name.c_str());
  ::unlink(err_name.c_str());
  return result;
}

CliProcess::CliProcess(const std::vector<std::string>& args) {
  const int out_fd = Output_File(out_name_);
  const int err_fd = Output_File(err_name_);
  pid_ = Spawn(args, out_fd, err_fd);
  ::close(out_fd);
  ::close(err_fd);
}

CliProcess::~CliProcess() {
  if (pid_ > 0) Stop(SIGKILL, std::chrono::seconds(10));
  ::unlink(out_name_.c_str());
  ::unlink(err_name_.c_str());
}

std::string CliProcess::Out() const { return Read_File(out_name_); }
std::string CliProcess::Err() const { return Read_File(err_name_); }

int CliProcess::Stop(int signal, std::chrono::milliseconds timeout) {
  ::kill(pid_, signal);
  int status = 0;
  const bool ended = Wait_Until([&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; }, timeout);
  if (!ended) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, &status, 0);
  }
  pid_ = -1;
  return ended ? Exit_Status(status) : -1;
}

bool Wait_Until(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace tallyhawk::testing
