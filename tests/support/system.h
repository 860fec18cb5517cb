// What the tests ask of the system they run on, beside what the programs ask of it: whether it
// is Windows, where some behaviours have no form (FIFOs, owners and groups, permission bits
// beyond read-only), and whether the process may do what file permissions forbid.
#pragma once

#include <cstdint>
#include <string>

#ifdef _WIN32
#include <cerrno>
#else
#include <unistd.h>
#endif

namespace tallyhawk::testing {

#ifdef _WIN32
inline constexpr bool kWindows = true;
// An administrator on Windows still cannot write a read-only file.
inline bool Privileged() { return false; }
// Windows keeps no owner or group of this kind.
inline int Change_Owner(const std::string&, std::uint32_t, std::uint32_t) {
  errno = ENOSYS;
  return -1;
}
#else
inline constexpr bool kWindows = false;
// Root writes read-only files and renames in read-only directories.
inline bool Privileged() { return ::geteuid() == 0; }
inline int Change_Owner(const std::string& path, std::uint32_t owner, std::uint32_t group) {
  return ::chown(path.c_str(), owner, group);
}
#endif

}  // namespace tallyhawk::testing
