#include "recorder/setting_file.h"

namespace tallyhawk {

std::optional<std::string> Read_Game_Directory(Env& env) {
  std::string content;
  try {
    if (!Read_Whole_File(env, kSettingFileName, content)) return std::nullopt;
  } catch (const Error&) {
    return std::nullopt;  // unreadable counts as absent
  }
  return content.substr(0, content.find_first_of("\r\n"));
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
