// Names and other texts of the stats file are single-byte Latin-1; the windows, JSON and the
// command line show them as UTF-8, and the command line reads names back from UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tallyhawk {

// Writes the UTF-8 of the Latin-1 `byte` at `out` and returns the end: Latin-1 is the first
// 256 code points, so a byte from 0x80 up is two bytes of UTF-8, any other one byte.
inline char* Append_Utf8_Of_Latin1(char* out, unsigned char byte) {
  if (byte < 0x80) {
    *out++ = static_cast<char>(byte);
  } else {
    *out++ = static_cast<char>(0xc0 | byte >> 6);
    *out++ = static_cast<char>(0x80 | (byte & 0x3f));
  }
  return out;
}

// `latin1` as UTF-8.
std::string Latin1_To_Utf8(std::string_view latin1);

// The code points of `utf8`; nullopt when it is not valid UTF-8 (a broken or overlong
// sequence, a surrogate, a code point beyond U+10FFFF).
std::optional<std::u32string> Utf8_Code_Points(std::string_view utf8);

}  // namespace tallyhawk
