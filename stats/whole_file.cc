/*
 * Loads a file whole into the caller's string, sized first from Size, then cut to ReadAt's result.
 */
#include "stats/error.h"
#include "stats/env.h"

namespace tallyhawk {

bool Read_Whole_File(Env& env, const std::string& path, std::string& content) {
  const auto file = env.Open(path, OpenMode::kRead);
  if (!file) return false;
  content.resize(file->Size());
  content.resize(file->ReadAt(0, content.data(), content.size()));
  return true;
}

}  // namespace tallyhawk
