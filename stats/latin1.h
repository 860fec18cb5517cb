// Names and other texts of the stats file are single-byte Latin-1; the windows and JSON show
// them as UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace tallyhawk {

// `latin1` as UTF-8: Latin-1 is the first 256 code points, so a byte from 0x80 up is two
// bytes of UTF-8.
std::string Latin1_To_Utf8(std::string_view latin1);

}  // namespace tallyhawk
