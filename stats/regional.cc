#include "stats/regional.h"

namespace tallyhawk {
namespace {

std::string Format_Local(std::time_t when, const char* format) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[128];
  const std::size_t length = std::strftime(text, sizeof text, format, &local);
  return std::string(text, length);
}

}  // namespace

std::string Short_Date_Text(std::time_t when) { return Format_Local(when, "%x"); }
std::string Long_Time_Text(std::time_t when) { return Format_Local(when, "%X"); }
std::string Local_Time_Text(std::time_t when) { return Format_Local(when, "%Y-%m-%d %H:%M:%S"); }

}  // namespace tallyhawk
