#include "stats/stats_file.h"

#include "stats/error.h"

namespace tallyhawk {
namespace {

// Gives a new file the owner, group and permissions of the file it replaces.
void Give_Identity(File& file, const EntryInfo& of) {
  try {
    file.Set_Owner(of.owner, of.group);
  } catch (const IoError&) {
    throw IoError("its owner and group (" + std::to_string(of.owner) + ":" +
                  std::to_string(of.group) + ") cannot be kept by this user");
  }
  file.Set_Mode(of.mode);
}

}  // namespace

std::uint32_t Record_Count(File& file, const std::string& path) {
  const std::uint64_t size = file.Size();
  if (size % PlayerRecord::kSize != 0) {
    throw IoError("\"" + path + "\" is damaged: its length of " + std::to_string(size) +
                  " bytes is not a whole number of 96-byte records");
  }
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
  env.Prefer_Large_Pages(records.data(), bytes);
  if (file->ReadAt(0, records.data(), bytes) != bytes)
    throw IoError("Read beyond end of file \"" + path + "\"");
  return records;
}

void Check_Stats_File_Changeable(Env& env, const std::string& path) {
  const EntryInfo info = env.Inspect(path);
  if (info.kind == EntryKind::kMissing) return;
  if (info.links > 1) {
    throw IoError("\"" + path + "\" has other names (hard links), which a rewrite or deletion " +
                  "would part from it; make it a file of its own first. Nothing was changed.");
  }
  env.Open(path, OpenMode::kReadWrite);  // a file the user may not write fails here
}

void Replace_Stats_File(Env& env, const std::string& path, const std::vector<PlayerRecord>& records,
                        const Replacement& how) {
  Check_Stats_File_Changeable(env, path);
  const EntryInfo old = env.Inspect(path);
  const auto failed = [&](const IoError& error) {
    env.Remove(kWorkFileName);
    return IoError("Cannot rewrite \"" + path + "\": " + error.cause() + ". Nothing was changed.",
                   error.cause());
  };
  try {
    env.Remove(kWorkFileName);  // one left by a crash; a fresh file is then made below
    const auto work = env.Open(kWorkFileName, OpenMode::kCreateNew);
    if (!work) throw IoError("the work file could not be made afresh");
    work->WriteAt(0, records.data(), records.size() * PlayerRecord::kSize);
    if (old.kind != EntryKind::kMissing) Give_Identity(*work, old);
    if (how.mode) work->Set_Mode(*how.mode);
    work->Sync();
  } catch (const IoError& error) {
    throw failed(error);
  }
  if (how.before_rename) {
    try {
      how.before_rename();
    } catch (const Error&) {
      env.Remove(kWorkFileName);
      throw;
    }
  }
  try {
    env.Rename(kWorkFileName, path);
  } catch (const IoError& error) {
    throw failed(error);
  }
}

bool Remove_Stats_File(Env& env, const std::string& path,
                       const std::function<void()>& before_remove) {
  Check_Stats_File_Changeable(env, path);
  if (before_remove) before_remove();
  if (env.Remove(path)) return true;
  if (env.Inspect(path).kind == EntryKind::kMissing) return false;
  throw IoError("\"" + path + "\" could not be deleted (the folder it is in may not allow it); " +
                "it is still there.");
}

bool Stats_File_Exists(Env& env, const std::string& path) {
  return env.Open(path, OpenMode::kRead) != nullptr;
}

}  // namespace tallyhawk
