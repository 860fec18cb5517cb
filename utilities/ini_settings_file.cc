// The settings file parsed by libinih. The file is read through the Env and handed to
// libinih line by line, so that every entry and every fault is known by its line number.
#include <ini.h>

#include <algorithm>
#include <cstring>

#include "stats/error.h"
#include "utilities/settings_file.h"

namespace tallyhawk {
namespace {

struct Parse {
  std::string_view rest;  // the text not yet handed to libinih
  int line = 0;           // the line handed last
  std::vector<SettingEntry> entries;
  int too_long_line = 0;  // the first line libinih could not take whole; 0 for none
};

// libinih's reader: copies the next line (with its line end) into `buffer`. A line that does
// not fit is cut and remembered as a fault; its rest is passed over.
char* Next_Line(char* buffer, int size, void* stream) {
  Parse& parse = *static_cast<Parse*>(stream);
  if (parse.rest.empty()) return nullptr;
  const std::size_t end = std::min(parse.rest.find('\n'), parse.rest.size() - 1) + 1;
  const std::size_t room = static_cast<std::size_t>(size) - 1;
  ++parse.line;
  if (end > room && parse.too_long_line == 0) parse.too_long_line = parse.line;
  const std::size_t taken = std::min(end, room);
  std::memcpy(buffer, parse.rest.data(), taken);
  buffer[taken] = '\0';
  parse.rest.remove_prefix(end);
  return buffer;
}

int Take_Entry(void* user, const char* section, const char* key, const char* value) {
  Parse& parse = *static_cast<Parse*>(user);
  parse.entries.push_back({section, key, value, parse.line});
  return 1;
}

// The text of line `number` (1-based) of `text`, without its line end.
std::string_view Line_Text(std::string_view text, int number) {
  for (int line = 1; line < number; ++line) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return {};
    text.remove_prefix(end + 1);
  }
  text = text.substr(0, text.find('\n'));
  if (text.ends_with('\r')) text.remove_suffix(1);
  return text;
}

class IniSettingsFile final : public SettingsFile {
 public:
  explicit IniSettingsFile(Env& env) : env_(env) {}

  std::optional<std::vector<SettingEntry>> Read(const std::string& path) override {
    std::string text;
    if (!Read_Whole_File(env_, path, text)) return std::nullopt;
    Parse parse;
    parse.rest = text;
    const int bad_line = ini_parse_stream(Next_Line, &parse, Take_Entry, &parse);
    if (bad_line < 0) throw Error("Cannot parse the settings file \"" + path + "\".");
    const std::string where = path + ", line ";
    if (parse.too_long_line != 0 && (bad_line == 0 || parse.too_long_line <= bad_line)) {
      throw Error(where + std::to_string(parse.too_long_line) + ": the line is longer than " +
                  std::to_string(INI_MAX_LINE - 1) + " characters.");
    }
    if (bad_line > 0) {
      throw Error(where + std::to_string(bad_line) + ": \"" + Quotable(Line_Text(text, bad_line)) +
                  "\" is not a setting (Key = value), a [section] line or a comment.");
    }
    return std::move(parse.entries);
  }

 private:
  Env& env_;
};

}  // namespace

std::unique_ptr<SettingsFile> System_Settings_File(Env& env) {
  return std::make_unique<IniSettingsFile>(env);
}

}  // namespace tallyhawk
