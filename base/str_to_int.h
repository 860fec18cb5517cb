// Conversion of a text to a signed 32-bit integer, by the rules the result logs and the
// threshold box are read with: leading blanks (byte 32) are passed over; then an optional "+"
// or "-" and decimal digits whose value fits 32 bits, or, without a sign, a hexadecimal number
// after "$", "x", "X", "0x" or "0X" with at most eight significant digits, taken as a 32-bit
// pattern. Anything else, the empty text and trailing blanks included, is an error.
#pragma once

#include <cstdint>
#include <string_view>

namespace tallyhawk {

// Throws Error("'<text>' is not a valid integer value").
std::int32_t Str_To_Int(std::string_view text);

}  // namespace tallyhawk
