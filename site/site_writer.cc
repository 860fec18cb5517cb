/*
 * Puts a build's pages into the site's directory and remembers what it touched. Put adds every
 * file to put_, which Remove_Others later reads to tell stale pages from current ones, so it must
 * run after the folder's last Put. Written paths and changed folders gather until Make_Durable
 * syncs them.
 */
#include "site/site_writer.h"

#include "base/error.h"

namespace tallyhawk::site {
namespace {

constexpr std::string_view kTemporarySuffix = ".tmp";

std::string Key(std::string_view folder, std::string_view name) {
  return std::string(folder) + "/" + std::string(name);
}

}  // namespace

SiteWriter::SiteWriter(Env& env, std::string directory)
    : env_(env), directory_(std::move(directory)) {
  env_.Make_Directory(directory_);
}

std::string SiteWriter::Path(std::string_view folder, std::string_view name) {
  if (folder.empty()) return env_.Join_Path(directory_, name);
  return env_.Join_Path(env_.Join_Path(directory_, folder), name);
}

std::string SiteWriter::Folder_Path(std::string_view folder) {
  return folder.empty() ? directory_ : env_.Join_Path(directory_, folder);
}

void SiteWriter::Make_Folder(std::string_view folder) {
  if (folder.empty()) return;
  const std::string path = Folder_Path(folder);
  if (env_.Inspect(path).kind != EntryKind::kMissing) return;
  env_.Make_Directory(path);
  // The new folder is a name in the site's directory, so it is that directory that needs the sync.
  changed_folders_.insert(directory_);
}

// A missing file or another size settles it without reading the contents; only a file of equal
// size is compared byte for byte.
bool SiteWriter::Holds(const std::string& path, std::string_view bytes) {
  const std::unique_ptr<File> file = env_.Open(path, OpenMode::kRead);
  if (!file || file->Size() != bytes.size()) return false;
  std::string held(bytes.size(), '\0');
  return file->Read_At(0, held.data(), held.size()) == held.size() && held == bytes;
}

void SiteWriter::Put(std::string_view folder, std::string_view name, std::string_view bytes) {
  // Noted before the comparison, because a page kept unchanged must also survive Remove_Others.
  put_.insert(Key(folder, name));
  const std::string path = Path(folder, name);
  if (Holds(path, bytes)) {
    ++counts_.kept;
    return;
  }
  Write_File_Atomically(env_, path, bytes,
                        {.temporary = path + std::string(kTemporarySuffix), .durable = false});
  written_.push_back(path);
  changed_folders_.insert(Folder_Path(folder));
  ++counts_.written;
}

void SiteWriter::Remove_Others(std::string_view folder, bool pages) {
  const std::string folder_path = Folder_Path(folder);
  for (const std::string& name : env_.List(folder_path)) {
    const bool ours = (pages && name.ends_with(".html")) || name.ends_with(kTemporarySuffix);
    if (!ours || put_.contains(Key(folder, name))) continue;
    // A folder or other special entry whose name ends like a page is left in place.
    if (env_.Inspect(Path(folder, name)).kind != EntryKind::kRegular) continue;
    if (env_.Remove(Path(folder, name)) && !name.ends_with(kTemporarySuffix)) ++counts_.removed;
    changed_folders_.insert(folder_path);
  }
}

void SiteWriter::Make_Durable() {
  if (!written_.empty()) env_.Sync_Files(written_);
  // Folders come after the files' bytes, and both lists are cleared only when every sync
  // succeeded.
  for (const std::string& folder : changed_folders_) env_.Sync_Directory(folder);
  written_.clear();
  changed_folders_.clear();
}

}  // namespace tallyhawk::site
