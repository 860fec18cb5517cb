/*
 * Prepares texts for error messages: control characters become '?', and an error number becomes
 * the system's words after the quoted path.
 */
#include "stats/error.h"

#include <cstring>

namespace tallyhawk {

std::string Printable(std::string_view text) {
  std::string printable(text);
  for (char& c : printable) {
    // Without the cast, bytes from 128 up could count as negative and be replaced too.
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
  }
  return printable;
}

IoError Io_Error(const std::string& what, const std::string& path, int error_number) {
  return IoError(what + " \"" + path + "\": " + std::strerror(error_number));
}

}  // namespace tallyhawk
