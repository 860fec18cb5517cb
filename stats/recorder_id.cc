/*
 * Converts a history folder's id between its bytes and its hexadecimal file text, and makes one on
 * first request. Recorder_Id asks Read_Recorder_Id first and draws new bytes only when there is no
 * file; a damaged file throws there, so a fresh id does not replace it.
 */
#include "stats/recorder_id.h"

#include "base/error.h"

namespace tallyhawk {
namespace {

constexpr char kDigits[] = "0123456789abcdef";

// Gives -1 for anything else, capitals included, as Text writes lowercase only.
int Digit_Value(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  return -1;
}

}  // namespace

std::string RecorderId::Text() const {
  std::string text;
  for (const std::uint8_t byte : bytes) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
  }
  return text;
}

std::optional<RecorderId> Read_Recorder_Id(Env& env, const std::string& folder) {
  const std::string path = env.Join_Path(folder, kRecorderIdFileName);
  std::string text;
  if (!Read_Whole_File(env, path, text)) return std::nullopt;
  RecorderId id;
  // Exactly 32 characters for the 16 bytes, so a trailing newline already counts as damage; the
  // test also keeps the indexing below in range.
  bool valid = text.size() == 2 * id.bytes.size();
  for (std::size_t i = 0; valid && i < id.bytes.size(); ++i) {
    const int high = Digit_Value(text[2 * i]);
    const int low = Digit_Value(text[2 * i + 1]);
    valid = high >= 0 && low >= 0;
    id.bytes[i] = static_cast<std::uint8_t>(high << 4 | low);
  }
  if (!valid) throw Error("The recorder id \"" + path + "\" is damaged");
  return id;
}

RecorderId Recorder_Id(Env& env, const std::string& folder) {
  if (const std::optional<RecorderId> kept = Read_Recorder_Id(env, folder)) return *kept;
  RecorderId id;
  env.Random_Bytes(id.bytes.data(), id.bytes.size());
  Make_Directory_Durably(env, folder);
  Write_File_Atomically(env, env.Join_Path(folder, kRecorderIdFileName), id.Text());
  return id;
}

}  // namespace tallyhawk
