// What every Windows implementation of a system call shares: the one conversion between the
// UTF-8 texts of the cores and the UTF-16 of the wide Windows calls, and the text of a failed
// call in the words the Linux build prints ("No such file or directory", "Permission denied").
// Windows builds only.
#pragma once

#include <string>
#include <string_view>

#include "stats/error.h"

namespace tallyhawk {

// `utf8` as UTF-16, "/" kept (the wide calls take both separators).
std::wstring Wide(std::string_view utf8);
// `wide` as UTF-8.
std::string Utf8(std::wstring_view wide);

// The reason for the Windows error `code` (a GetLastError value), as the Linux build words it
// where there is a counterpart, else the system's own message.
std::string Windows_Error_Text(unsigned long code);

// "<what> \"<path>\": <reason>", as Io_Error builds it from errno on Linux.
[[nodiscard]] IoError Windows_Io_Error(const std::string& what, const std::string& path,
                                       unsigned long code);

}  // namespace tallyhawk
