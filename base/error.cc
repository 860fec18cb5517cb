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

std::string Error_Number_Text(int error_number) {
  char text[256] = {};
#ifdef _WIN32
  strerror_s(text, sizeof text, error_number);
  return text;
#else
  return ::strerror_r(error_number, text, sizeof text);  // the GNU one: gives the text
#endif
}

IoError Io_Error(const std::string& what, const std::string& path, int error_number) {
  const std::string cause = Error_Number_Text(error_number);
  return IoError(what + " \"" + path + "\": " + cause, cause);
}

}  // namespace tallyhawk
