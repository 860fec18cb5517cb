#include "cli/process_start.h"

#include <clocale>

namespace tallyhawk::cli {

std::vector<std::string> Start_Process(int argc, char** argv) {
  std::setlocale(LC_TIME, "");  // dates and times in the user's regional formats
  return std::vector<std::string>(argv + 1, argv + argc);
}

}  // namespace tallyhawk::cli
