#include "cli/process_start.h"

#include <unistd.h>

#include <clocale>

namespace tallyhawk::cli {

std::vector<std::string> Start_Process(int argc, char** argv) {
  std::setlocale(LC_TIME, "");  // dates and times in the user's regional formats
  return std::vector<std::string>(argv + 1, argv + argc);
}

bool Error_Stream_Is_Terminal() { return ::isatty(STDERR_FILENO) == 1; }

}  // namespace tallyhawk::cli
