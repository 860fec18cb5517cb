// DirectoryWatch: lets an idle recorder sleep until something changes in the game directory
// instead of polling it without pause. Built on Linux inotify; a directory that cannot be
// watched (absent, or on a file system that reports no changes) simply waits out the timeout,
// so the caller's fallback interval still finds every log.
#pragma once

#include <string>

namespace tallyhawk {

class DirectoryWatch {
 public:
  explicit DirectoryWatch(const std::string& directory);
  ~DirectoryWatch();
  DirectoryWatch(const DirectoryWatch&) = delete;
  DirectoryWatch& operator=(const DirectoryWatch&) = delete;

  // Returns when the directory changed, `timeout_ms` passed, or a signal arrived.
  void Wait(int timeout_ms);

 private:
  int inotify_fd_ = -1;
};

}  // namespace tallyhawk
