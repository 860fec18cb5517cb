#include "stats/kept_files.h"

namespace tallyhawk {

bool Is_Kept_File(Env& env, const std::string& path) {
  const std::string resolved = env.Full_Path(path);
  for (const KeptFile& kept : kKeptFiles) {
    const std::string kept_path = env.Full_Path(std::string(kept.name));
    if (resolved == kept_path) return true;
    if (kept.folder && resolved.starts_with(env.Join_Path(kept_path, ""))) return true;
  }
  return false;
}

}  // namespace tallyhawk
