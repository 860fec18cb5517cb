/*
 * Compares a path's components with the table of kept names, from the last component back to the
 * first.
 */
#include "stats/kept_files.h"

#include <algorithm>
#include <cctype>

namespace tallyhawk {
namespace {

bool Same_Name(std::string_view a, std::string_view b) {
  return std::ranges::equal(
      a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// Whether the path's last component is a kept name, or another component a kept folder's.
bool Has_Kept_Name(std::string_view path) {
  while (!path.empty() && (path.back() == '/' || path.back() == '\\')) path.remove_suffix(1);
  bool last = true;
  while (!path.empty()) {
    const std::size_t slash = path.find_last_of("/\\");
    const std::string_view name = slash == path.npos ? path : path.substr(slash + 1);
    for (const KeptFile& kept : kKeptFiles) {
      // A kept file's name counts only as the last component: "work.dat/x" is not kept, while
      // "Tallyhawk.history/x" is.
      if ((last || kept.folder) && Same_Name(name, kept.name)) return true;
    }
    last = false;
    path = slash == path.npos ? std::string_view() : path.substr(0, slash);
  }
  return false;
}

}  // namespace

bool Is_Kept_File(Env& env, const std::string& path) {
  // The path as given is tested too, so a link bearing a kept name counts wherever it resolves to.
  return Has_Kept_Name(path) || Has_Kept_Name(env.Full_Path(path));
}

}  // namespace tallyhawk
