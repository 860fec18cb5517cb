#include "base/latin1.h"

namespace tallyhawk {

std::string Latin1_To_Utf8(std::string_view latin1) {
  std::string utf8(2 * latin1.size(), '\0');
  char* end = utf8.data();
  for (const char c : latin1) end = Append_Utf8_Of_Latin1(end, static_cast<unsigned char>(c));
  utf8.resize(static_cast<std::size_t>(end - utf8.data()));
  return utf8;
}

std::optional<std::u32string> Utf8_Code_Points(std::string_view utf8) {
  std::u32string points;
  for (std::size_t at = 0; at < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    std::size_t length = 0;
    char32_t point = 0;
    char32_t least = 0;  // the smallest code point of this length: a smaller one is overlong
    if (lead < 0x80) {
      length = 1;
      point = lead;
    } else if (lead >= 0xc2 && lead < 0xe0) {
      length = 2;
      point = lead & 0x1f;
      least = 0x80;
    } else if (lead >= 0xe0 && lead < 0xf0) {
      length = 3;
      point = lead & 0x0f;
      least = 0x800;
    } else if (lead >= 0xf0 && lead < 0xf5) {
      length = 4;
      point = lead & 0x07;
      least = 0x10000;
    } else {
      return std::nullopt;
    }
    if (utf8.size() - at < length) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
      const auto next = static_cast<unsigned char>(utf8[at + i]);
      if ((next & 0xc0) != 0x80) return std::nullopt;
      point = point << 6 | (next & 0x3f);
    }
    if (point < least || point > 0x10ffff || (point >= 0xd800 && point < 0xe000))
      return std::nullopt;
    points += point;
    at += length;
  }
  return points;
}

}  // namespace tallyhawk
