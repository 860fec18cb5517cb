// The parts of the Windows Env that live in files of their own: the time texts and the code page
// of the user's locale (env_windows_time.cc) and directory watching with ReadDirectoryChangesW
// (env_windows_watch.cc). Windows builds only.
#pragma once

#include <ctime>
#include <memory>
#include <string>
#include <string_view>

#include "env/env.h"

namespace tallyhawk::windows {

LocalTime Local_Time(std::time_t when);
// The short date and the long time as the regional settings of the user give them.
std::string Short_Date_Text(std::time_t when);
std::string Long_Time_Text(std::time_t when);
// `text`, in the ANSI code page, as UTF-8.
std::string Code_Page_Text(std::string_view text);

std::unique_ptr<DirectoryWatch> Watch_Directory(const std::string& directory,
                                                const std::string& name);

}  // namespace tallyhawk::windows
