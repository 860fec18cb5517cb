// Writes the site's files incrementally and atomically. A page whose file already holds its
// bytes is kept untouched; any other is written beside its target as "<name>.tmp" and renamed
// over it (Write_File_Atomically), so a reader never sees half a page. The site is derived data
// and is not synced:
// after a crash the next build rewrites whatever is stale and removes what is left over.
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "env/env.h"

namespace tallyhawk::site {

struct SiteCounts {
  std::size_t written = 0;
  std::size_t kept = 0;
  std::size_t removed = 0;
};

class SiteWriter {
 public:
  // `directory` is made when missing (not the folders above it).
  SiteWriter(Env& env, std::string directory);

  // Makes the folder `folder` of the site ("" is the site's directory itself).
  void Make_Folder(std::string_view folder);
  // Puts the file `name` of `folder` with `bytes`, unless it holds them already.
  void Put(std::string_view folder, std::string_view name, std::string_view bytes);
  // Removes every temporary file (".tmp") of `folder` and, with `pages`, every page (".html")
  // that this build did not put; other files are left alone.
  void Remove_Others(std::string_view folder, bool pages);
  // Makes the files written and the names changed so far outlast a power cut (the files' bytes
  // synced together, then their folders), so that what is written after them, the site's
  // state, never names a page that a power cut took back. Throws IoError.
  void Make_Durable();

  const SiteCounts& counts() const { return counts_; }

 private:
  std::string Path(std::string_view folder, std::string_view name);
  std::string Folder_Path(std::string_view folder);
  bool Holds(const std::string& path, std::string_view bytes);

  Env& env_;
  std::string directory_;
  std::set<std::string, std::less<>> put_;  // "folder/name" of every file put
  std::vector<std::string> written_;        // paths of the files written, not yet synced
  std::set<std::string, std::less<>> changed_folders_;  // whose names changed, not yet synced
  SiteCounts counts_;
};

}  // namespace tallyhawk::site
