#include "recorder/directory_watch.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstdint>

namespace tallyhawk {

DirectoryWatch::DirectoryWatch(const std::string& directory) {
  inotify_fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (inotify_fd_ < 0) return;
  const std::string watched = directory.empty() ? "/" : directory;
  constexpr std::uint32_t kEvents = IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE | IN_MODIFY;
  if (::inotify_add_watch(inotify_fd_, watched.c_str(), kEvents) < 0) {
    ::close(inotify_fd_);
    inotify_fd_ = -1;
  }
}

DirectoryWatch::~DirectoryWatch() {
  if (inotify_fd_ >= 0) ::close(inotify_fd_);
}

void DirectoryWatch::Wait(int timeout_ms) {
  pollfd watch{inotify_fd_, POLLIN, 0};
  ::poll(&watch, inotify_fd_ >= 0 ? 1 : 0, timeout_ms);
  if (inotify_fd_ < 0) return;
  char events[4096];
  while (::read(inotify_fd_, events, sizeof events) > 0) {
  }
}

}  // namespace tallyhawk
