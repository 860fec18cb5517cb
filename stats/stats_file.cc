/*
 * Reads, replaces and removes whole stats files, with the checks that come before a change.
 * Replace_Stats_File and Remove_Stats_File both pass Check_Stats_File_Changeable before running
 * the caller's hook, so a refused file triggers no backup. Reading goes through Record_Count,
 * which rejects a damaged length before any record is read.
 */
#include "stats/stats_file.h"

#include "base/error.h"

namespace tallyhawk {
std::uint32_t Record_Count(File& file, const std::string& path) {
  const std::uint64_t size = file.Size();
  // 960 bytes are 10 records; 1000 leave a remainder of 40 and are refused.
  if (size % PlayerRecord::kSize != 0) {
    throw IoError("\"" + path + "\" is damaged: its length of " + std::to_string(size) +
                  " bytes is not a whole number of 96-byte records");
  }
  // Records are numbered in 32 bits, so the count must fit before the cast narrows it.
  if (size / PlayerRecord::kSize > UINT32_MAX) throw IoError("\"" + path + "\" is too large");
  return static_cast<std::uint32_t>(size / PlayerRecord::kSize);
}

std::optional<std::vector<PlayerRecord>> Read_Stats_File(Env& env, const std::string& path) {
  const auto file = env.Open(path, OpenMode::kRead);
  if (!file) return std::nullopt;
  const std::uint32_t count = Record_Count(*file, path);
  std::vector<PlayerRecord> records;  // not zero-filled: the read fills every byte
  records.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) records.emplace_back(PlayerRecord::Unset{});
  const std::size_t bytes = records.size() * PlayerRecord::kSize;
  env.Map_Large_Buffer(records.data(), bytes);
  if (file->Read_At(0, records.data(), bytes) != bytes)
    throw IoError("Read beyond end of file \"" + path + "\"");
  return records;
}

void Check_Stats_File_Changeable(Env& env, const std::string& path) {
  const EntryInfo info = env.Inspect(path);
  if (info.kind == EntryKind::kMissing) return;
  // A rename gives the new file to this name alone; the other names would keep the old records.
  if (info.links > 1) {
    throw IoError("\"" + path + "\" has other names (hard links), which a rewrite or deletion " +
                  "would part from it; make it a file of its own first. Nothing was changed.");
  }
  env.Open(path, OpenMode::kReadWrite);  // a file the user may not write fails here
}

void Replace_Stats_File(Env& env, const std::string& path, const std::vector<PlayerRecord>& records,
                        const Replacement& how) {
  Check_Stats_File_Changeable(env, path);
  bool before_rename = false;  // its errors are its own, and the file is left as it was
  AtomicWrite write{
      .temporary = kWorkFileName, .keep_owner = true, .keep_mode = true, .mode = how.mode};
  if (how.before_rename) {
    write.before_rename = [&] {
      // Stays true when the hook throws, as the reset below is then skipped; that is how the
      // handler tells the hook's errors from those of the write.
      before_rename = true;
      how.before_rename();
      before_rename = false;
    };
  }
  try {
    Write_File_Atomically(env, path,
                          std::string_view(reinterpret_cast<const char*>(records.data()),
                                           records.size() * PlayerRecord::kSize),
                          write);
  } catch (const NotSyncedError&) {
    // The new file is already in place here, so the "Nothing was changed" text below would be
    // untrue.
    throw;
  } catch (const IoError& error) {
    if (before_rename) throw;
    throw IoError("Cannot rewrite \"" + path + "\": " + error.cause() + ". Nothing was changed.",
                  error.cause());
  }
}

bool Remove_Stats_File(Env& env, const std::string& path,
                       const std::function<void()>& before_remove) {
  Check_Stats_File_Changeable(env, path);
  if (before_remove) before_remove();
  if (env.Remove(path)) {
    Sync_Directory_Of(env, path);
    return true;
  }
  // A false from Remove does not say whether the file was missing or could not be deleted, so a
  // second look decides.
  if (env.Inspect(path).kind == EntryKind::kMissing) return false;
  throw IoError("\"" + path + "\" could not be deleted (the folder it is in may not allow it); " +
                "it is still there.");
}

bool Stats_File_Exists(Env& env, const std::string& path) {
  return env.Open(path, OpenMode::kRead) != nullptr;
}

}  // namespace tallyhawk
