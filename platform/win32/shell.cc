// The Win32 back end of the shell: ShellExecute for URLs, CreateProcess for programs.
#include "platform/shell.h"

#include <windows.h>
// After windows.h, which they need.
#include <shellapi.h>

#include "base/wide_text.h"
#include "platform/win32/controls.h"

namespace tallyhawk::platform {
namespace {

bool Is_Program_File(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::wstring Own_Folder() {
  std::wstring path(MAX_PATH, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
  // The last separator is kept so a file name can be appended directly. With no separator, npos +
  // 1 wraps to 0 and the folder is empty.
  return path.substr(0, path.find_last_of(L"\\/") + 1);
}

class WindowsShell final : public Shell {
 public:
  bool Open(Window* owner, const std::string& target) override {
    const HWND window = owner != nullptr ? owner->Handle() : nullptr;
    if (Is_Url(target)) {
      const auto result = reinterpret_cast<INT_PTR>(
          ShellExecuteW(window, L"open", Wide(target).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
      // ShellExecuteW reports success as a value above 32; lower ones are error codes.
      return result > 32;
    }
    const std::string program = Find_Program(target);
    if (program.empty()) return false;
    // The quotes keep a path with spaces in one piece. The string is not const because
    // CreateProcessW may write into its command line.
    std::wstring command_line = L"\"" + Wide(program) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
      return false;
    }
    // Closing the handles only drops our references: the program runs on, and true means started,
    // not finished.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
  }
};

}  // namespace

std::string Find_Program(const std::string& name) {
  if (name.empty()) return {};
  std::wstring file = Wide(name);
  if (file.find(L'.') == std::wstring::npos) file += L".exe";
  if (file.find_first_of(L"\\/:") != std::wstring::npos)
    return Is_Program_File(file) ? Utf8(file) : "";
  if (const std::wstring beside = Own_Folder() + file; Is_Program_File(beside)) return Utf8(beside);
  // The first call counts the terminating null and the second does not, so the resize cuts it off.
  // Without a PATH both give 0 and nothing is searched.
  std::wstring path(GetEnvironmentVariableW(L"PATH", nullptr, 0), L'\0');
  path.resize(GetEnvironmentVariableW(L"PATH", path.data(), static_cast<DWORD>(path.size())));
  // With "C:\a;;D:\b", 10 characters long, begin goes 0, 5, 6, 11: the empty entry at 5 is
  // skipped, since back() needs a character, and the last needs no semicolon.
  for (std::size_t begin = 0; begin <= path.size();) {
    const std::size_t end = std::min(path.find(L';', begin), path.size());
    if (end > begin) {
      std::wstring candidate = path.substr(begin, end - begin);
      if (candidate.back() != L'\\' && candidate.back() != L'/') candidate += L'\\';
      candidate += file;
      if (Is_Program_File(candidate)) return Utf8(candidate);
    }
    begin = end + 1;
  }
  return {};
}

Shell& System_Shell() {
  static WindowsShell shell;
  return shell;
}

}  // namespace tallyhawk::platform
