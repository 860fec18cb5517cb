// The settings file parsed by libinih. The file is read through the Env, cut into lines at any
// line end (LF, CR LF or CR alone) and handed to libinih line by line, so that every entry and
// every fault is known by its line number.
#include <ini.h>

#include <algorithm>
#include <cstring>

#include "base/error.h"
#include "utilities/settings_file.h"

namespace tallyhawk {
namespace {

// The lines of `text` without their line ends: a line ends at LF, CR LF or a CR alone.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
    lines.push_back(text.substr(0, end));
    const bool crlf = text.substr(end).starts_with("\r\n");
    text.remove_prefix(std::min(end + (crlf ? 2 : 1), text.size()));
  }
  return lines;
}

struct Parse {
  std::vector<std::string_view> lines;
  std::size_t handed = 0;  // the number of lines handed to libinih, the last one's number
  std::vector<SettingEntry> entries;
  int fault_line = 0;  // the first line libinih could not be given whole; 0 for none
  std::string fault;   // what is wrong with it
};

// libinih's reader: copies the next line into `buffer`, which holds `size` bytes with the
// terminating NUL. A line that does not fit, or that holds a NUL, which would cut it short
// where libinih reads it, is remembered as a fault.
char* Next_Line(char* buffer, int size, void* stream) {
  Parse& parse = *static_cast<Parse*>(stream);
  if (parse.handed == parse.lines.size()) return nullptr;
  const std::string_view line = parse.lines[parse.handed++];
  const std::size_t room = static_cast<std::size_t>(size) - 1;
  if (parse.fault_line == 0) {
    if (line.size() > room) {
      parse.fault = "the line is longer than " + std::to_string(room) + " characters.";
    } else if (line.find('\0') != std::string_view::npos) {
      parse.fault = "the line holds a NUL character, which no setting can hold.";
    }
    if (!parse.fault.empty()) parse.fault_line = static_cast<int>(parse.handed);
  }
  const std::size_t taken = std::min(line.size(), room);
  std::memcpy(buffer, line.data(), taken);
  buffer[taken] = '\0';
  return buffer;
}

int Take_Entry(void* user, const char* section, const char* key, const char* value) {
  Parse& parse = *static_cast<Parse*>(user);
  parse.entries.push_back({section, key, value, static_cast<int>(parse.handed)});
  return 1;
}

class IniSettingsFile final : public SettingsFile {
 public:
  explicit IniSettingsFile(Env& env) : env_(env) {}

  std::optional<std::vector<SettingEntry>> Read(const std::string& path) override {
    // The file is only read, so a symbolic link is followed to the file it names.
    const bool link = env_.Inspect(path).kind == EntryKind::kSymlink;
    std::string text;
    if (!Read_Whole_File(env_, link ? env_.Full_Path(path) : path, text)) return std::nullopt;
    Parse parse;
    parse.lines = Lines(text);
    const int bad_line = ini_parse_stream(Next_Line, &parse, Take_Entry, &parse);
    if (bad_line < 0) throw Error("Cannot parse the settings file \"" + path + "\".");
    const std::string where = path + ", line ";
    if (parse.fault_line != 0 && (bad_line == 0 || parse.fault_line <= bad_line)) {
      throw Error(where + std::to_string(parse.fault_line) + ": " + parse.fault);
    }
    if (bad_line > 0) {
      throw Error(where + std::to_string(bad_line) + ": \"" +
                  Quotable(parse.lines[static_cast<std::size_t>(bad_line) - 1]) +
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
