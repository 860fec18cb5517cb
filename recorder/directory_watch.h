// DirectoryWatch: lets an idle recorder sleep until the result log changes in the game
// directory instead of polling it without pause. Built on inotify on Linux
// (directory_watch.cc) and on ReadDirectoryChangesW on Windows (directory_watch_windows.cc).
// Only changes of the
// one watched name wake it: the game writes other files into its directory while it runs, and
// each of their writes would otherwise cost a pass. A directory that cannot be watched
// (absent, or on a file system that reports no changes) simply waits out the timeout, so the
// caller's fallback interval still finds every log.
#pragma once

#include <memory>
#include <string>

namespace tallyhawk {

class DirectoryWatch {
 public:
  // Watches `name` (a file name, no directory) in `directory`; empty is the root directory.
  DirectoryWatch(const std::string& directory, const std::string& name);
  ~DirectoryWatch();
  DirectoryWatch(const DirectoryWatch&) = delete;
  DirectoryWatch& operator=(const DirectoryWatch&) = delete;

  // Returns when the watched file was created, written or moved in (true), or when
  // `timeout_ms` passed or a signal arrived (false). Changes made since the last call count.
  bool Wait(int timeout_ms);

 private:
  struct System;  // what the system's implementation keeps
  std::unique_ptr<System> system_;
};

}  // namespace tallyhawk
