/*
 * Keeps one process-wide pointer to the replacement shell, and tells URLs from program names by
 * their scheme.
 */
#include "platform/shell.h"

#include <algorithm>
#include <cctype>

namespace tallyhawk::platform {
namespace {

Shell* installed = nullptr;

bool Is_Scheme_Character(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

}  // namespace

bool Is_Url(const std::string& target) {
  const std::size_t colon = target.find(':');
  // "C:/x" has its colon at 1 and is no URL; "mailto:x" has it at 6.
  if (colon == std::string::npos || colon < 2) return false;
  if (!std::isalpha(static_cast<unsigned char>(target[0]))) return false;
  return std::all_of(target.begin(), target.begin() + static_cast<std::ptrdiff_t>(colon),
                     Is_Scheme_Character);
}

Shell& Current_Shell() { return installed != nullptr ? *installed : System_Shell(); }

ShellScope::ShellScope(Shell& replacement) : previous_(installed) { installed = &replacement; }

// Scopes must end in reverse order.
ShellScope::~ShellScope() { installed = previous_; }

}  // namespace tallyhawk::platform
