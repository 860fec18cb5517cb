/*
 * Prints a prompt, flushed so that it shows before the wait, and ends its line itself when input
 * is over.
 */
#include "cli/confirm.h"

namespace tallyhawk::cli {

bool Confirmed(Streams io, const std::string& question) {
  io.out << question << " [y/N] " << std::flush;
  std::string answer;
  if (!std::getline(io.in, answer)) {
    io.out << "\n";
    return false;
  }
  for (char& c : answer) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
  return answer == "y" || answer == "yes";
}

}  // namespace tallyhawk::cli
