// The local time and the regional texts of the LC_TIME locale of the process.
#include <string>

#include "env/env_posix.h"

namespace tallyhawk::posix {
namespace {

std::tm Broken_Down(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  return local;
}

std::string Format_Local(std::time_t when, const char* format) {
  const std::tm local = Broken_Down(when);
  char text[128];
  const std::size_t length = std::strftime(text, sizeof text, format, &local);
  return std::string(text, length);
}

}  // namespace

LocalTime Local_Time(std::time_t when) {
  const std::tm local = Broken_Down(when);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::string Short_Date_Text(std::time_t when) { return Format_Local(when, "%x"); }
std::string Long_Time_Text(std::time_t when) { return Format_Local(when, "%X"); }

}  // namespace tallyhawk::posix
