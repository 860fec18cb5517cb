#include "base/str_to_int.h"

#include <string>

#include "base/error.h"

namespace tallyhawk {
namespace {

int Hex_Digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool Parse_Hex(std::string_view digits, std::int32_t& value) {
  if (digits.empty()) return false;
  std::uint32_t bits = 0;
  int significant = 0;
  for (char c : digits) {
    const int d = Hex_Digit(c);
    if (d < 0) return false;
    if (significant > 0 || d != 0) ++significant;
    if (significant > 8) return false;
    bits = bits << 4 | static_cast<std::uint32_t>(d);
  }
  value = static_cast<std::int32_t>(bits);
  return true;
}

bool Parse_Decimal(std::string_view text, std::int32_t& value) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return false;
  const std::uint64_t limit = negative ? 2147483648ull : 2147483647ull;
  std::uint64_t magnitude = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
    if (magnitude > limit) return false;
  }
  const auto bits = static_cast<std::uint32_t>(magnitude);
  value = static_cast<std::int32_t>(negative ? 0u - bits : bits);
  return true;
}

bool Parse(std::string_view text, std::int32_t& value) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  if (text.starts_with("0x") || text.starts_with("0X")) return Parse_Hex(text.substr(2), value);
  if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X'))
    return Parse_Hex(text.substr(1), value);
  return Parse_Decimal(text, value);
}

}  // namespace

std::int32_t Str_To_Int(std::string_view text) {
  std::int32_t value = 0;
  if (!Parse(text, value)) throw Error("'" + Quotable(text) + "' is not a valid integer value");
  return value;
}

}  // namespace tallyhawk
