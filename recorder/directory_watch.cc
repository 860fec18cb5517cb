#include "recorder/directory_watch.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>

namespace tallyhawk {

DirectoryWatch::DirectoryWatch(const std::string& directory, const std::string& name)
    : name_(name) {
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

bool DirectoryWatch::Wait(int timeout_ms) {
  if (inotify_fd_ < 0) {
    ::poll(nullptr, 0, timeout_ms);
    return false;
  }
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    const int left_ms = static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
    pollfd watch{inotify_fd_, POLLIN, 0};
    if (::poll(&watch, 1, left_ms) <= 0) return false;  // time is up, or a signal came
    if (Read_Events()) return true;
    if (left_ms == 0) return false;
  }
}

bool DirectoryWatch::Read_Events() {
  alignas(inotify_event) char events[4096];
  bool about_name = false;
  ssize_t size;
  while ((size = ::read(inotify_fd_, events, sizeof events)) > 0) {
    for (ssize_t at = 0; at < size;) {
      inotify_event event;
      std::memcpy(&event, events + at, sizeof event);
      const char* name = events + at + sizeof event;
      if ((event.mask & IN_Q_OVERFLOW) != 0 ||
          (event.len > 0 && std::strncmp(name, name_.c_str(), event.len) == 0)) {
        about_name = true;
      }
      at += static_cast<ssize_t>(sizeof event + event.len);
    }
  }
  return about_name;
}

}  // namespace tallyhawk
