// Date and time texts in the user's regional formats (the LC_TIME locale of the process):
// the short date ("%x") stamped on recorded games and the long time ("%X") of the report; and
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

}  // namespace tallyhawk
