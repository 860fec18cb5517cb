#include "recorder/setting_file.h"

#include "base/latin1.h"

namespace tallyhawk {
namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The game directory in UTF-8, from the file's first line: UTF-8 as this version writes it
// (with or without a byte order mark, as an editor saves it), or the ANSI code page of older
// versions, which is never valid UTF-8 when it holds anything beyond ASCII.
std::string Directory_Text(Env& env, std::string_view line) {
  if (line.starts_with(kUtf8ByteOrderMark))
    return std::string(line.substr(kUtf8ByteOrderMark.size()));
  if (Utf8_Code_Points(line)) return std::string(line);
  return env.Code_Page_Text(line);
}

}  // namespace

std::optional<std::string> Read_Game_Directory(Env& env) {
  std::string content;
  try {
    if (!Read_Whole_File(env, kSettingFileName, content)) return std::nullopt;
  } catch (const Error&) {
    return std::nullopt;  // unreadable counts as absent
  }
  return Directory_Text(env, std::string_view(content).substr(0, content.find_first_of("\r\n")));
}

void Write_Game_Directory(Env& env, const std::string& game_dir) {
  try {
    Write_File_Atomically(env, kSettingFileName, game_dir,
                          {.temporary = std::string(kSettingFileName) + ".new"});
  } catch (const NotSyncedError&) {
    throw;
  } catch (const IoError& error) {
    throw IoError("Cannot write \"" + std::string(kSettingFileName) + "\": " + error.cause(),
                  error.cause());
  }
}

}  // namespace tallyhawk
