/*
 * Runs the program in a forked child whose standard streams are temporary files, so output of any
 * length is captured without a pipe that must be drained. Run_Cli waits for the end and then reads
 * the files by name; CliProcess keeps them until its destructor, so they can be read while the
 * program runs. Both start the child through Spawn and turn its wait status into a number with
 * Exit_Status.
 */
#include "tests/support/run_cli.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "tests/support/temp_dir.h"

namespace tallyhawk::testing {
namespace {

// In the child, before exec: lower privileges and limits as asked.
void Apply(const CliOptions& options) {
  if (options.unprivileged && ::geteuid() == 0) {
    const passwd* nobody = ::getpwnam("nobody");
    // The user changes last: once root is given up, the groups can no longer be changed. Exit
    // status 126 tells a failure here from 127, a failed exec.
    if (nobody == nullptr || ::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 ||
        ::setuid(nobody->pw_uid) != 0) {
      ::_exit(126);
    }
  }
  if (options.file_size_limit > 0) {
    ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
    const rlimit limit{static_cast<rlim_t>(options.file_size_limit),
                       static_cast<rlim_t>(options.file_size_limit)};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  if (options.time_limit_seconds > 0) ::alarm(options.time_limit_seconds);  // kept across exec
}

// Starts tallyhawk with `args`, reading `in_fd` and writing to the two files.
pid_t Spawn(const std::vector<std::string>& args, const CliOptions& options, int in_fd, int out_fd,
            int err_fd) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(in_fd, 0);
    ::dup2(out_fd, 1);
    ::dup2(err_fd, 2);
    // Comes after the redirection, so the streams were opened with the test's own rights and stay
    // usable for "nobody".
    Apply(options);
    std::vector<char*> argv = {const_cast<char*>(TALLYHAWK_CLI)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(TALLYHAWK_CLI, argv.data());
    ::_exit(127);
  }
  return child;
}

// A signal counts as 128 plus its number, as in a shell: SIGALRM, 14, gives 142.
int Exit_Status(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A fresh temporary file, open for reading and writing.
int Temporary_File(std::string& name) {
  // mkstemp puts the real name in place of the X's, so `name` can be used to read and unlink the
  // file.
  name = "/tmp/tallyhawk-cli-XXXXXX";
  return ::mkstemp(name.data());
}

}  // namespace

CliResult Run_Cli(const std::vector<std::string>& args) { return Run_Cli(args, CliOptions{}); }

CliResult Run_Cli(const std::vector<std::string>& args, const std::string& input) {
  return Run_Cli(args, CliOptions{input});
}

CliResult Run_Cli(const std::vector<std::string>& args, const CliOptions& options) {
  std::string in_name, out_name, err_name;
  const int in_fd = Temporary_File(in_name);
  // Written by name, which leaves the offset of in_fd at 0, so the child reads the input from its
  // first byte.
  Write_File(in_name, options.input);
  const int out_fd = Temporary_File(out_name);
  const int err_fd = Temporary_File(err_name);
  const pid_t child = Spawn(args, options, in_fd, out_fd, err_fd);
  int status = 0;
  ::waitpid(child, &status, 0);
  for (const int fd : {in_fd, out_fd, err_fd}) ::close(fd);
  CliResult result{Exit_Status(status), Read_File(out_name), Read_File(err_name)};
  for (const std::string& name : {in_name, out_name, err_name}) ::unlink(name.c_str());
  return result;
}

CliProcess::CliProcess(const std::vector<std::string>& args) {
  const int in_fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  const int out_fd = Temporary_File(out_name_);
  const int err_fd = Temporary_File(err_name_);
  process_ = Spawn(args, CliOptions{}, in_fd, out_fd, err_fd);
  // The child holds its own copies of these descriptors.
  for (const int fd : {in_fd, out_fd, err_fd}) ::close(fd);
}

CliProcess::~CliProcess() {
  // Skipped after a Stop or a failed fork: a kill of process -1 would signal every process the
  // test may reach.
  if (process_ > 0) Stop(SIGKILL, std::chrono::seconds(10));
  ::unlink(out_name_.c_str());
  ::unlink(err_name_.c_str());
}

std::string CliProcess::Out() const { return Read_File(out_name_); }
std::string CliProcess::Err() const { return Read_File(err_name_); }

int CliProcess::Stop(int signal, std::chrono::milliseconds timeout) {
  const auto pid = static_cast<pid_t>(process_);
  ::kill(pid, signal);
  int status = 0;
  // With WNOHANG, waitpid returns 0 while the child still runs, so each poll returns at once.
  const bool ended = Wait_Until([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, timeout);
  // SIGKILL cannot be ignored, so the wait without a timeout ends and leaves no zombie.
  if (!ended) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
  }
  // The id is reaped and may be given to another process, so the destructor must not signal it.
  process_ = -1;
  return ended ? Exit_Status(status) : -1;
}

bool Wait_Until(const std::function<bool()>& condition, std::chrono::milliseconds timeout,
                std::chrono::milliseconds poll) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // The condition is checked before the clock, so it is tried at least once even with a timeout of
  // zero.
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(poll);
  }
  return true;
}

}  // namespace tallyhawk::testing
