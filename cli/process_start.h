// What tallyhawk does first: readies the process for the commands (regional formats, the
// console) and gives its arguments as UTF-8 words. POSIX in process_start.cc, Windows in
// process_start_windows.cc.
#pragma once

#include <string>
#include <vector>

namespace tallyhawk::cli {

// The arguments after the program's name.
std::vector<std::string> Start_Process(int argc, char** argv);

}  // namespace tallyhawk::cli
