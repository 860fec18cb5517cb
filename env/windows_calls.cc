/*
 * Turns Windows error codes into the reason texts and IoError values that callers report. Codes
 * with a fixed wording are answered from a switch; the rest go to the system's message table, and
 * a bare number is the last resort.
 */
#include "env/windows_calls.h"

#include <windows.h>

namespace tallyhawk {

std::string Windows_Error_Text(unsigned long code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
      return "No such file or directory";
    case ERROR_ACCESS_DENIED:
      return "Permission denied";
    case ERROR_WRITE_PROTECT:
      return "Read-only file system";
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return "File exists";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return "No space left on device";
    case ERROR_DIRECTORY:
      return "Not a directory";
    case ERROR_DIR_NOT_EMPTY:
      return "Directory not empty";
    case ERROR_NOT_SAME_DEVICE:
      return "Invalid cross-device link";
    case ERROR_CANT_RESOLVE_FILENAME:
      return "Too many levels of symbolic links";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return "The file is in use by another program";
    default:
      break;
  }
  // FORMAT_MESSAGE_ALLOCATE_BUFFER makes the call store a buffer of its own here, hence the cast
  // and the LocalFree; on failure this stays null, which LocalFree accepts.
  wchar_t* message = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
  std::string text = length > 0 ? Utf8(std::wstring_view(message, length)) : std::string();
  ::LocalFree(message);
  // System messages usually end in a period and a line break, which would break up a line built
  // around the reason.
  while (!text.empty() &&
         (text.back() == '\n' || text.back() == '\r' || text.back() == '.' || text.back() == ' '))
    text.pop_back();
  // A code without a message still stays identifiable, as in "Windows error 99999".
  return text.empty() ? "Windows error " + std::to_string(code) : text;
}

IoError Windows_Io_Error(const std::string& what, const std::string& path, unsigned long code) {
  const std::string cause = Windows_Error_Text(code);
  // The reason goes in twice: within the full message and on its own.
  return IoError(what + " \"" + path + "\": " + cause, cause);
}

}  // namespace tallyhawk
