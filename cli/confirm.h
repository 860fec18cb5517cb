// Asking the user on the terminal before an action that replaces or deletes a stats file.
#pragma once

#include <string>

#include "cli/commands.h"

namespace tallyhawk::cli {

// Writes `question` and " [y/N] " to `io.out` and reads one line from `io.in`: true for "y" or
// "yes" in any letter case; anything else, and no answer at all, is No.
bool Confirmed(Streams io, const std::string& question);

}  // namespace tallyhawk::cli
