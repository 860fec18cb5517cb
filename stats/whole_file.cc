#include "stats/error.h"
#include "stats/file_system.h"

namespace tallyhawk {

bool Read_Whole_File(FileSystem& fs, const std::string& path, std::string& content) {
  const auto file = fs.Open(path, OpenMode::kRead);
  if (!file) return false;
  content.resize(file->Size());
  content.resize(file->ReadAt(0, content.data(), content.size()));
  return true;
}

}  // namespace tallyhawk
