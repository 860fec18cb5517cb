// What every Env offers on top of its calls: whole files and the fixed local time texts.
#include "env/env.h"

#include <cstdio>

#include "base/error.h"

namespace tallyhawk {
namespace {

// The format must take six ints, from year to second. snprintf returns the full length even when
// it cuts the text, so the result must stay under 32 characters: "2024-05-01 09:03:07" takes 19.
std::string Format(const char* format, const LocalTime& t) {
  char text[32];
  const int length =
      std::snprintf(text, sizeof text, format, t.year, t.month, t.day, t.hour, t.minute, t.second);
  return std::string(text, static_cast<std::size_t>(length));
}

constexpr int kFreeTemporaryNames = 100;

// A fresh temporary for `path`, created empty.
std::unique_ptr<File> Create_Temporary(Env& env, const std::string& path, const AtomicWrite& how,
                                       std::string& name) {
  if (!how.temporary.empty()) {
    name = how.temporary;
    return Create_Afresh(env, name);
  }
  // For "a" this tries "a.new", "a.new2" and on to "a.new100". kCreateNew gives nullptr for a
  // taken name, so testing and claiming a name are one step.
  for (int n = 1; n <= kFreeTemporaryNames; ++n) {
    const std::string free = path + ".new" + (n == 1 ? "" : std::to_string(n));
    if (auto file = env.Open(free, OpenMode::kCreateNew)) {
      name = free;
      return file;
    }
  }
  throw IoError("no free name for a file beside it");
}

// Gives the new file what it keeps of the file `old` it replaces.
void Keep_Identity(File& file, const EntryInfo& old, const AtomicWrite& how) {
  // Also the way out when nothing is to be kept: the caller then passes a default EntryInfo, whose
  // kind is kMissing.
  if (old.kind != EntryKind::kRegular) return;
  if (how.keep_owner) {
    try {
      file.Set_Owner(old.owner, old.group);
    } catch (const IoError&) {
      throw IoError("its owner and group (" + std::to_string(old.owner) + ":" +
                    std::to_string(old.group) + ") cannot be kept by this user");
    }
  }
  // After the owner, because on POSIX systems a change of owner can clear the set-user-ID and
  // set-group-ID bits.
  if (how.keep_mode) file.Set_Mode(old.mode);
}

}  // namespace

std::unique_ptr<File> Create_Afresh(Env& env, const std::string& path) {
  if (auto file = env.Open(path, OpenMode::kCreateNew)) return file;
  env.Remove(path);  // one left by a crash
  // Comes back empty again only if something took the name after the removal.
  if (auto file = env.Open(path, OpenMode::kCreateNew)) return file;
  throw IoError("\"" + path + "\" could not be made afresh");
}

void Remove_Quietly(Env& env, const std::string& path) {
  try {
    env.Remove(path);
  } catch (const IoError&) {
  }
}

void Sync_Directory_Of(Env& env, const std::string& path) {
  try {
    // For "d/f" this is the directory "d" itself; for a bare "f" it is ".", the working directory.
    env.Sync_Directory(env.Beside(path, "."));
  } catch (const IoError& error) {
    throw NotSyncedError(std::string(error.what()) + "; \"" + path +
                             "\" was changed, but the change may not outlast a power cut",
                         error.cause());
  }
}

void Make_Directory_Durably(Env& env, const std::string& path) {
  if (env.Inspect(path).kind != EntryKind::kMissing) return;
  env.Make_Directory(path);
  Sync_Directory_Of(env, path);
}

// The order that makes the replacement durable: the bytes reach the disk before the rename can,
// and the rename before the caller's next step, which may rest on it (docs/architecture.md).
void Write_File_Atomically(Env& env, const std::string& path, std::string_view bytes,
                           const AtomicWrite& how) {
  // Outside the try so the handler can read it; still empty when the failure came before a name
  // was chosen, and then there is nothing to remove.
  std::string temporary;
  try {
    {
      const EntryInfo old = how.keep_owner || how.keep_mode ? env.Inspect(path) : EntryInfo{};
      const std::unique_ptr<File> file = Create_Temporary(env, path, how, temporary);
      file->Write_At(0, bytes.data(), bytes.size());
      Keep_Identity(*file, old, how);
      // After Keep_Identity, so that an explicit mode wins over the kept one.
      if (how.mode) file->Set_Mode(*how.mode);
      if (how.durable) file->Sync();
    }
    // The block above has closed the file by now; Windows can refuse to rename one that is still
    // open.
    if (how.before_rename) how.before_rename();
    env.Rename(temporary, path);
  } catch (const Error&) {
    if (!temporary.empty()) Remove_Quietly(env, temporary);
    throw;
  }
  // Outside the try: the new file is already in place, so a failure here must reach the caller
  // without the clean-up.
  if (how.durable) Sync_Directory_Of(env, path);
}

std::vector<ListedEntry> Env::List_Entries(const std::string& directory) {
  std::vector<ListedEntry> entries;
  for (std::string& name : List(directory)) {
    const EntryInfo info = Inspect(Join_Path(directory, name));
    if (info.kind == EntryKind::kMissing) continue;  // removed since it was listed
    // The name is moved only now, since Inspect needed it above.
    entries.push_back({std::move(name), info.kind, info.size});
  }
  return entries;
}

bool Read_Whole_File(Env& env, const std::string& path, std::string& content) {
  const auto file = env.Open(path, OpenMode::kRead);
  if (!file) return false;
  const std::uint64_t size = file->Size();
  content.clear();
  content.reserve(size);
  // Between reserve and resize on purpose: the memory exists but is not yet touched, and the
  // resize that zero-fills it would otherwise take the page faults first.
  env.Map_Large_Buffer(content.data(), content.capacity());
  content.resize(size);
  // Cuts the text to what was read: if the file shrank from 100 bytes to 80 after Size, 80 remain.
  content.resize(file->Read_At(0, content.data(), content.size()));
  return true;
}

std::string Local_Time_Text(Env& env, std::time_t when) {
  return Format("%04d-%02d-%02d %02d:%02d:%02d", env.Local_Time(when));
}

std::string Time_Stamp_Text(Env& env, std::time_t when) {
  return Format("%04d%02d%02d-%02d%02d%02d", env.Local_Time(when));
}

}  // namespace tallyhawk
