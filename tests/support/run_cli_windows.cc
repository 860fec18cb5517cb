// Run_Cli and CliProcess on Windows: tallyhawk.exe started with CreateProcessW, its standard
// streams redirected to temporary files, in a console process group of its own on the tests'
// console. A stop request is a console event sent to that group: Ctrl-C for SIGINT, Ctrl-Break
// for the others (Ctrl-C under Wine, which sends no Ctrl-Break to a process group). Lowered
// privileges and a file size limit have no Windows form; the tests that need them do not run
// here. A time limit ends the process with status 142, as the alarm signal does on Linux.
#include <windows.h>

#include <csignal>
#include <thread>

#include "env/windows_calls.h"
#include "tests/support/run_cli.h"
#include "tests/support/temp_dir.h"

namespace tallyhawk::testing {
namespace {

// One argument quoted as CommandLineToArgvW reads it back.
std::wstring Quoted(const std::wstring& arg) {
  if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) return arg;
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted.push_back(c);
  }
  quoted.append(2 * backslashes, L'\\');
  return quoted + L"\"";
}

HANDLE Inheritable(const std::string& name, DWORD access, DWORD disposition) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return ::CreateFileW(Wide(name).c_str(), access,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
                       disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

std::string Temporary_Name() {
  wchar_t folder[MAX_PATH];
  wchar_t name[MAX_PATH];
  ::GetTempPathW(MAX_PATH, folder);
  ::GetTempFileNameW(folder, L"thk", 0, name);
  return Utf8(name);
}

// Starts tallyhawk with `args` and the three streams; the process handle.
HANDLE Spawn(const std::vector<std::string>& args, HANDLE in, HANDLE out, HANDLE err) {
  std::wstring command_line = Quoted(Wide(TALLYHAWK_CLI));
  for (const std::string& arg : args) command_line += L" " + Quoted(Wide(arg));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(Wide(TALLYHAWK_CLI).c_str(), command_line.data(), nullptr, nullptr, TRUE,
                        CREATE_NEW_PROCESS_GROUP, nullptr, nullptr, &startup, &process))
    return nullptr;
  ::CloseHandle(process.hThread);
  return process.hProcess;
}

// Wine's ntdll names its version; Windows' does not.
bool Under_Wine() {
  return ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

int Exit_Code(HANDLE process) {
  DWORD code = 0;
  ::GetExitCodeProcess(process, &code);
  return static_cast<int>(code);
}

}  // namespace

CliResult Run_Cli(const std::vector<std::string>& args) { return Run_Cli(args, CliOptions{}); }

CliResult Run_Cli(const std::vector<std::string>& args, const std::string& input) {
  return Run_Cli(args, CliOptions{input});
}

CliResult Run_Cli(const std::vector<std::string>& args, const CliOptions& options) {
  const std::string in_name = Temporary_Name(), out_name = Temporary_Name(),
                    err_name = Temporary_Name();
  Write_File(in_name, options.input);
  const HANDLE in = Inheritable(in_name, GENERIC_READ, OPEN_EXISTING);
  const HANDLE out = Inheritable(out_name, GENERIC_WRITE, CREATE_ALWAYS);
  const HANDLE err = Inheritable(err_name, GENERIC_WRITE, CREATE_ALWAYS);
  const HANDLE process = Spawn(args, in, out, err);
  for (const HANDLE handle : {in, out, err}) ::CloseHandle(handle);
  CliResult result;
  if (process != nullptr) {
    const DWORD limit =
        options.time_limit_seconds > 0 ? options.time_limit_seconds * 1000 : INFINITE;
    if (::WaitForSingleObject(process, limit) == WAIT_TIMEOUT) {
      ::TerminateProcess(process, 142);
      ::WaitForSingleObject(process, INFINITE);
    }
    result.status = Exit_Code(process);
    ::CloseHandle(process);
  }
  result.out = Read_File(out_name);
  result.err = Read_File(err_name);
  for (const std::string& name : {in_name, out_name, err_name}) ::DeleteFileW(Wide(name).c_str());
  return result;
}

CliProcess::CliProcess(const std::vector<std::string>& args)
    : out_name_(Temporary_Name()), err_name_(Temporary_Name()) {
  const HANDLE in = Inheritable("NUL", GENERIC_READ, OPEN_EXISTING);
  const HANDLE out = Inheritable(out_name_, GENERIC_WRITE, CREATE_ALWAYS);
  const HANDLE err = Inheritable(err_name_, GENERIC_WRITE, CREATE_ALWAYS);
  const HANDLE process = Spawn(args, in, out, err);
  for (const HANDLE handle : {in, out, err}) ::CloseHandle(handle);
  process_ = process == nullptr ? -1 : reinterpret_cast<std::intptr_t>(process);
}

CliProcess::~CliProcess() {
  if (process_ != -1) {
    const HANDLE process = reinterpret_cast<HANDLE>(process_);
    ::TerminateProcess(process, 137);
    ::WaitForSingleObject(process, INFINITE);
    ::CloseHandle(process);
  }
  ::DeleteFileW(Wide(out_name_).c_str());
  ::DeleteFileW(Wide(err_name_).c_str());
}

std::string CliProcess::Out() const { return Read_File(out_name_); }
std::string CliProcess::Err() const { return Read_File(err_name_); }

int CliProcess::Stop(int signal, std::chrono::milliseconds timeout) {
  if (process_ == -1) return -1;
  const HANDLE process = reinterpret_cast<HANDLE>(process_);
  if (signal != 0) {
    const DWORD event = signal == SIGINT || Under_Wine() ? CTRL_C_EVENT : CTRL_BREAK_EVENT;
    ::GenerateConsoleCtrlEvent(event, ::GetProcessId(process));
  }
  const bool ended =
      ::WaitForSingleObject(process, static_cast<DWORD>(timeout.count())) == WAIT_OBJECT_0;
  if (!ended) {
    ::TerminateProcess(process, 137);
    ::WaitForSingleObject(process, INFINITE);
  }
  const int status = Exit_Code(process);
  ::CloseHandle(process);
  process_ = -1;
  return ended ? status : -1;
}

bool Wait_Until(const std::function<bool()>& condition, std::chrono::milliseconds timeout,
                std::chrono::milliseconds poll) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(poll);
  }
  return true;
}

}  // namespace tallyhawk::testing
