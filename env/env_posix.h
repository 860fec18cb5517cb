// The parts of the POSIX Env that live in files of their own: the regional time texts
// (env_posix_time.cc) and directory watching with inotify (env_posix_watch.cc).
#pragma once

#include <ctime>
#include <memory>
#include <string>

#include "env/env.h"

namespace tallyhawk::posix {

LocalTime Local_Time(std::time_t when);
// strftime's "%x" and "%X" in the LC_TIME locale of the process.
std::string Short_Date_Text(std::time_t when);
std::string Long_Time_Text(std::time_t when);

std::unique_ptr<DirectoryWatch> Watch_Directory(const std::string& directory,
                                                const std::string& name);

}  // namespace tallyhawk::posix
