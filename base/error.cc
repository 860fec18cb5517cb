#include "base/error.h"

#include <cstring>

namespace tallyhawk {

std::string Quotable(std::string_view text) {
  std::string quotable(text);
  for (char& c : quotable) {
    if (c == '\0') c = '?';
  }
  return quotable;
}

IoError Io_Error(const std::string& what, const std::string& path, int error_number) {
  const std::string cause = std::strerror(error_number);
  return IoError(what + " \"" + path + "\": " + cause, cause);
}

}  // namespace tallyhawk
