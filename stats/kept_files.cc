#include "stats/kept_files.h"

#include <algorithm>
#include <filesystem>

namespace tallyhawk {
namespace {

std::filesystem::path Resolved(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::weakly_canonical(std::filesystem::absolute(path, ignored), ignored);
}

// True when `inner` is `outer` or lies inside it.
bool Within(const std::filesystem::path& inner, const std::filesystem::path& outer) {
  return std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end()).first == outer.end();
}

}  // namespace

bool Is_Kept_File(const std::string& path) {
  const std::filesystem::path resolved = Resolved(path);
  for (const KeptFile& kept : kKeptFiles) {
    const std::filesystem::path kept_path = Resolved(kept.name);
    if (kept.folder ? Within(resolved, kept_path) : resolved == kept_path) return true;
  }
  return false;
}

}  // namespace tallyhawk
