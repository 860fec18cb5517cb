// The recorder id: 128 random bits that name one history folder, made once, the first time
// they are asked for, and kept in the folder's file "recorder" as 32 lowercase hexadecimal
// digits. A game is known for ever by the recorder id of the folder that recorded it and its
// game id there, wherever copies of it are imported (stats/history.h, GameOrigin).
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>

#include "env/env.h"

namespace tallyhawk {

inline constexpr const char* kRecorderIdFileName = "recorder";

struct RecorderId {
  std::array<std::uint8_t, 16> bytes{};
  // The 32 lowercase hexadecimal digits of the file.
  std::string Text() const;
  friend auto operator<=>(const RecorderId&, const RecorderId&) = default;
};

// The id kept in the history folder `folder`; nullopt when it has none. Throws Error when the
// file holds anything but an id, IoError when it cannot be read.
std::optional<RecorderId> Read_Recorder_Id(Env& env, const std::string& folder);

// The id of the history folder `folder`: the one kept there, or a new one drawn from the Env's
// random bytes and written durably (the folder made when missing). The caller holds the
// StatsLock of the folder's working directory, or the folder is another recorder's. Throws as
// Read_Recorder_Id, and IoError when the new id cannot be written.
RecorderId Recorder_Id(Env& env, const std::string& folder);

}  // namespace tallyhawk
