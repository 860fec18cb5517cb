// Stats files: "stats.log" (Adversarial) and "coop_stats.log" (Cooperative), headerless
// sequences of 96-byte PlayerRecords in the current directory, addressed by record number; each
// game type names its own (stats/game_type.h).
// Also the work file "work.dat", through which rewrites replace a stats file whole.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/error.h"
#include "env/env.h"
#include "stats/player_record.h"

namespace tallyhawk {

inline constexpr const char* kWorkFileName = "work.dat";

// Number of whole records in an open stats file; throws IoError naming `path` when the length
// is not a multiple of 96.
std::uint32_t Record_Count(File& file, const std::string& path);

// Reads every record of a stats file; nullopt when it does not exist. Throws IoError on a read
// failure or a length that is not a multiple of 96.
std::optional<std::vector<PlayerRecord>> Read_Stats_File(Env& env, const std::string& path);

// Refuses a stats file that an action may not change: one the user may not write, or one with
// other names (hard links) that a replacement or removal would part from it. Nothing for a
// missing file. Throws IoError naming `path`.
void Check_Stats_File_Changeable(Env& env, const std::string& path);

// How Replace_Stats_File makes the new file.
struct Replacement {
  // The permission bits of the new file; without them it gets those of the old file.
  std::optional<std::uint32_t> mode;
  // Runs once the new file is complete, just before it takes the old one's place (the backup is
  // taken there); when it throws, the old file stays and "work.dat" is removed.
  std::function<void()> before_rename;
};

// Replaces the file at `path` whole with `records`: writes them to "work.dat", gives it the
// permissions, owner and group of the old file, flushes it, renames it over `path` and syncs
// the directory (Write_File_Atomically). A file Check_Stats_File_Changeable refuses is refused.
// A failure at any step before the rename leaves the old file as it was and no "work.dat"; the
// error names `path` only. A failing sync after it throws NotSyncedError.
void Replace_Stats_File(Env& env, const std::string& path, const std::vector<PlayerRecord>& records,
                        const Replacement& how = {});

// Removes the stats file at `path` after the checks of Check_Stats_File_Changeable and then
// `before_remove`, which runs also when there is no file, and syncs the directory after it.
// False when there was none; throws IoError when it could not be removed (it is still there
// then), NotSyncedError when the directory's sync failed.
bool Remove_Stats_File(Env& env, const std::string& path,
                       const std::function<void()>& before_remove = {});

// Whether there is a stats file at `path`: the question every action on one asks first, "no
// stats file" being an answer and not an error. Throws IoError when something else stands there
// or the file cannot be opened.
bool Stats_File_Exists(Env& env, const std::string& path);

// Visits records in file order in large sequential reads; `visit(index, record)`.
template <typename Visit>
void For_Each_Record(File& file, const std::string& path, Visit&& visit) {
  const std::uint32_t count = Record_Count(file, path);
  constexpr std::uint32_t kChunk = 1024;
  std::vector<PlayerRecord> chunk(kChunk);
  for (std::uint32_t first = 0; first < count; first += kChunk) {
    const std::uint32_t n = std::min(kChunk, count - first);
    const std::size_t bytes = std::size_t{n} * PlayerRecord::kSize;
    if (file.Read_At(std::uint64_t{first} * PlayerRecord::kSize, chunk.data(), bytes) != bytes)
      throw IoError("Read beyond end of file \"" + path + "\"");
    for (std::uint32_t i = 0; i < n; ++i) visit(first + i, chunk[i]);
  }
}

}  // namespace tallyhawk
