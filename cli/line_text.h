// A stored text (a player's name, a status from a log) fit to be one field of a line of text
// output: control characters (below 32, and 127) as backslash escapes (\t, \n, \r, \xHH) and a
// backslash as \\, so that one record is always one line. Bytes 128-255 are written as stored.
#pragma once

#include <string>
#include <string_view>

namespace tallyhawk::cli {

std::string Line_Text(std::string_view stored);

}  // namespace tallyhawk::cli
