// Date and time texts in the user's regional formats: on Linux those of the LC_TIME locale of
// the process (regional.cc), on Windows those of the user's locale (regional_windows.cc). The
// short date ("%x") is stamped on recorded games, the long time ("%X") ends the report; and
// the one fixed local time text of the command line.
#pragma once

#include <ctime>
#include <string>

namespace tallyhawk {

std::string Short_Date_Text(std::time_t when);
std::string Long_Time_Text(std::time_t when);
// "YYYY-MM-DD HH:MM:SS" in local time, whatever the regional formats: when a game was
// recorded or a backup taken.
std::string Local_Time_Text(std::time_t when);

// `when` broken down in the local time zone.
std::tm Local_Time(std::time_t when);

}  // namespace tallyhawk
