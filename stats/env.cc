// What every Env offers on top of its calls: whole files and the fixed local time texts.
#include "stats/env.h"

#include <cstdio>

#include "stats/error.h"

namespace tallyhawk {
namespace {

std::string Format(const char* format, const LocalTime& t) {
  char text[32];
  const int length =
      std::snprintf(text, sizeof text, format, t.year, t.month, t.day, t.hour, t.minute, t.second);
  return std::string(text, static_cast<std::size_t>(length));
}

}  // namespace

bool Read_Whole_File(Env& env, const std::string& path, std::string& content) {
  const auto file = env.Open(path, OpenMode::kRead);
  if (!file) return false;
  content.resize(file->Size());
  content.resize(file->ReadAt(0, content.data(), content.size()));
  return true;
}

std::string Local_Time_Text(Env& env, std::time_t when) {
  return Format("%04d-%02d-%02d %02d:%02d:%02d", env.Local_Time(when));
}

std::string Time_Stamp_Text(Env& env, std::time_t when) {
  return Format("%04d%02d%02d-%02d%02d%02d", env.Local_Time(when));
}

}  // namespace tallyhawk
