// A settings file: texts named by key, grouped under [section] lines, one "Key = value" a line,
// with ";" or "#" comment lines, as the INI files of desktop programs. Lines end in LF, CR LF or
// a CR alone. The reader is an interface over a well-kept parser: libinih, Debian's on Linux,
// built from third_party/ for Windows.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "env/env.h"

namespace tallyhawk {

struct SettingEntry {
  std::string section;  // without its brackets; empty before the first section line
  std::string key;
  std::string value;  // blanks around it and an inline "; comment" removed
  int line = 0;       // 1 for the first line of the file
};

class SettingsFile {
 public:
  virtual ~SettingsFile() = default;
  // The entries of the settings file at `path`, in file order; nullopt when there is no such
  // file. A symbolic link is followed. Throws Error "<path>, line N: <what is wrong>" for a line
  // that is not a section, a setting, a comment or blank, that is too long or that holds a NUL,
  // and IoError when the file cannot be read.
  virtual std::optional<std::vector<SettingEntry>> Read(const std::string& path) = 0;
};

// The reader of this system: the file's bytes through `env`, parsed by libinih.
std::unique_ptr<SettingsFile> System_Settings_File(Env& env);

}  // namespace tallyhawk
