// What every Windows implementation of a system call shares: the text conversion
// (base/wide_text.h) and the text of a failed call in the words the Linux build prints
// ("No such file or directory", "Permission denied"). Windows builds only.
#pragma once

#include <string>
#include <string_view>

#include "base/error.h"
#include "base/wide_text.h"

namespace tallyhawk {

// The reason for the Windows error `code` (a GetLastError value), as the Linux build words it
// where there is a counterpart, else the system's own message.
std::string Windows_Error_Text(unsigned long code);

// "<what> \"<path>\": <reason>", as Io_Error builds it from errno on Linux.
[[nodiscard]] IoError Windows_Io_Error(const std::string& what, const std::string& path,
                                       unsigned long code);

}  // namespace tallyhawk
