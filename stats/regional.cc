/*
 * Breaks a time down in the local zone and formats it with strftime, where %x and %X follow the
 * process's locale.
 */
#include "stats/regional.h"

namespace tallyhawk {
namespace {

std::string Format_Local(std::time_t when, const char* format) {
  const std::tm local = Local_Time(when);
  char text[128];
  const std::size_t length = std::strftime(text, sizeof text, format, &local);
  // A text that does not fit gives length 0 and so an empty string.
  return std::string(text, length);
}

}  // namespace

std::string Short_Date_Text(std::time_t when) { return Format_Local(when, "%x"); }
std::string Long_Time_Text(std::time_t when) { return Format_Local(when, "%X"); }
std::string Local_Time_Text(std::time_t when) { return Format_Local(when, "%Y-%m-%d %H:%M:%S"); }

std::tm Local_Time(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  return local;
}

}  // namespace tallyhawk
