/*
 * Escapes a stored text byte by byte, doubling each backslash so that a stored backslash and t
 * stay distinct from an escaped tab.
 */
#include "cli/line_text.h"

namespace tallyhawk::cli {

std::string Line_Text(std::string_view stored) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(stored.size());
  for (const char c : stored) {
    // Unsigned, so that bytes 128-255 do not compare as below 32.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      text += "\\\\";
    } else if (c == '\t') {
      text += "\\t";
    } else if (c == '\n') {
      text += "\\n";
    } else if (c == '\r') {
      text += "\\r";
    } else if (byte < 32 || byte == 127) {
      text += "\\x";
      text += kHex[byte >> 4];
      text += kHex[byte & 15];
    } else {
      text += c;
    }
  }
  return text;
}

}  // namespace tallyhawk::cli
