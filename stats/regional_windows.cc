// The date and time texts of the user's locale, as the regional settings of Windows give them.
#include <windows.h>

#include "stats/regional.h"
#include "stats/windows_calls.h"

namespace tallyhawk {
namespace {

// A tm counts years from 1900 and months from 0, a SYSTEMTIME months from 1: tm_year 125 with
// tm_mon 0 becomes 2025 and 1. Both count weekdays from Sunday as 0, so that field is copied as it
// is.
SYSTEMTIME System_Time(std::time_t when) {
  const std::tm local = Local_Time(when);
  SYSTEMTIME time{};
  time.wYear = static_cast<WORD>(local.tm_year + 1900);
  time.wMonth = static_cast<WORD>(local.tm_mon + 1);
  time.wDayOfWeek = static_cast<WORD>(local.tm_wday);
  time.wDay = static_cast<WORD>(local.tm_mday);
  time.wHour = static_cast<WORD>(local.tm_hour);
  time.wMinute = static_cast<WORD>(local.tm_min);
  time.wSecond = static_cast<WORD>(local.tm_sec);
  return time;
}

}  // namespace

std::string Short_Date_Text(std::time_t when) {
  const SYSTEMTIME time = System_Time(when);
  wchar_t text[128];
  const int length = ::GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr,
                                       text, 128, nullptr);
  // The length includes the terminating null: a date of 10 characters gives 11, and the view takes
  // 10. On failure it is 0, which must not reach the subtraction.
  return length > 0 ? Utf8(std::wstring_view(text, static_cast<std::size_t>(length - 1))) : "";
}

std::string Long_Time_Text(std::time_t when) {
  const SYSTEMTIME time = System_Time(when);
  wchar_t text[128];
  const int length = ::GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &time, nullptr, text, 128);
  return length > 0 ? Utf8(std::wstring_view(text, static_cast<std::size_t>(length - 1))) : "";
}

std::tm Local_Time(std::time_t when) {
  std::tm local{};
  localtime_s(&local, &when);
  return local;
}

std::string Local_Time_Text(std::time_t when) {
  const std::tm local = Local_Time(when);
  char text[32];
  // The string is built only after strftime has filled the array, since its arguments are
  // evaluated first.
  return std::string(text, std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local));
}

}  // namespace tallyhawk
