/*
 * Widens single-byte text to UTF-8, copying ASCII bytes unchanged.
 */
#include "stats/latin1.h"

namespace tallyhawk {

std::string Latin1_To_Utf8(std::string_view latin1) {
  std::string utf8;
  utf8.reserve(latin1.size());
  for (const char c : latin1) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      utf8 += c;
    } else {
      // The top two bits, then the low six: 0xe9 becomes 0xc3 0xa9.
      utf8 += static_cast<char>(0xc0 | byte >> 6);
      utf8 += static_cast<char>(0x80 | (byte & 0x3f));
    }
  }
  return utf8;
}

}  // namespace tallyhawk
