// The answer to a typed text that names none of the offered choices (the game-type, ranking and
// criterion boxes accept typed text, and so does the command line): the text and the valid ones.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tallyhawk {

// "'<text>' is not a <what>; the valid texts are "A", "B", ...".
std::string Not_A_Choice_Text(std::string_view what, std::string_view text,
                              std::span<const std::string_view> choices);

}  // namespace tallyhawk
