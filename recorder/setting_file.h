// The recorder's setting file "Tallyhawk.inf": the game directory as its whole content, written
// in UTF-8 without a line end and read back as its first line (up to a carriage return, a line
// feed or the end: a file written by a text editor or `echo` ends its line with LF or CR LF).
// A file that older versions wrote in the ANSI code page is read in it.
#pragma once

#include <optional>
#include <string>

#include "base/error.h"
#include "env/env.h"

namespace tallyhawk {

inline constexpr const char* kSettingFileName = "Tallyhawk.inf";

// The first line of the setting file, in UTF-8; nullopt when the file cannot be opened.
std::optional<std::string> Read_Game_Directory(Env& env);

// Creates (or replaces) the setting file holding `game_dir` with no line end, whole and synced
// (through "Tallyhawk.inf.new").
void Write_Game_Directory(Env& env, const std::string& game_dir);

}  // namespace tallyhawk
