// The local time, the date and time texts of the user's locale as the regional settings of
// Windows give them, and texts in the user's ANSI code page.
#include <windows.h>

#include "env/env_windows.h"
#include "env/windows_calls.h"

namespace tallyhawk::windows {
namespace {

// Converts to the user's local time in the form the Windows formatting calls take; wMilliseconds
// stays 0 because time_t here carries whole seconds.
SYSTEMTIME System_Time(std::time_t when) {
  std::tm local{};
  localtime_s(&local, &when);
  SYSTEMTIME time{};
  // std::tm counts years from 1900 and months from 0, while SYSTEMTIME holds the full year and
  // months from 1: tm_year 124 with tm_mon 0 becomes 2024 and 1.
  time.wYear = static_cast<WORD>(local.tm_year + 1900);
  time.wMonth = static_cast<WORD>(local.tm_mon + 1);
  // Both structures count weekdays from Sunday as 0, so no shift is needed.
  time.wDayOfWeek = static_cast<WORD>(local.tm_wday);
  time.wDay = static_cast<WORD>(local.tm_mday);
  time.wHour = static_cast<WORD>(local.tm_hour);
  time.wMinute = static_cast<WORD>(local.tm_min);
  time.wSecond = static_cast<WORD>(local.tm_sec);
  return time;
}

}  // namespace

LocalTime Local_Time(std::time_t when) {
  const SYSTEMTIME time = System_Time(when);
  return {time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond};
}

std::string Short_Date_Text(std::time_t when) {
  const SYSTEMTIME time = System_Time(when);
  wchar_t text[128];
  const int length = ::GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr,
                                       text, 128, nullptr);
  // The returned length includes the terminating null, so "1/15/2024" gives 10 and the view takes
  // 9; 0 means failure and yields an empty text.
  return length > 0 ? Utf8(std::wstring_view(text, static_cast<std::size_t>(length - 1))) : "";
}

std::string Long_Time_Text(std::time_t when) {
  const SYSTEMTIME time = System_Time(when);
  wchar_t text[128];
  // Flags of 0 keep the seconds.
  const int length = ::GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &time, nullptr, text, 128);
  return length > 0 ? Utf8(std::wstring_view(text, static_cast<std::size_t>(length - 1))) : "";
}

std::string Code_Page_Text(std::string_view text) {
  return Utf8(Wide_From_Code_Page(text, CP_ACP));
}

}  // namespace tallyhawk::windows
