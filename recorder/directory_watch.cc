/*
 * Turns inotify events on a directory into a wake-up for one file name. The constructor opens a
 * non-blocking descriptor and watches the directory, so the file itself need not exist yet. Wait
 * polls that descriptor until a deadline and has Read_Events empty the queue and look for the
 * name. If the setup fails the descriptor stays -1, and Wait only sleeps.
 */
#include "recorder/directory_watch.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>

namespace tallyhawk {

struct DirectoryWatch::System {
  // Drains the queued events; true when one was about the watched name or events were lost.
  bool Read_Events();

  std::string name;
  int inotify_fd = -1;
};

DirectoryWatch::DirectoryWatch(const std::string& directory, const std::string& name)
    : system_(std::make_unique<System>()) {
  system_->name = name;
  const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd < 0) return;
  const std::string watched = directory.empty() ? "/" : directory;
  constexpr std::uint32_t kEvents = IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE | IN_MODIFY;
  if (::inotify_add_watch(fd, watched.c_str(), kEvents) < 0) {
    ::close(fd);
    return;
  }
  system_->inotify_fd = fd;
}

DirectoryWatch::~DirectoryWatch() {
  if (system_->inotify_fd >= 0) ::close(system_->inotify_fd);
}

bool DirectoryWatch::Wait(int timeout_ms) {
  if (system_->inotify_fd < 0) {
    ::poll(nullptr, 0, timeout_ms);
    return false;
  }
  using Clock = std::chrono::steady_clock;
  // One deadline covers all rounds, so events about other files do not restart the timeout: one at
  // 40 of 100 ms leaves about 60.
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // Clamped at 0 because poll takes a negative timeout as no limit.
    const int left_ms = static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
    pollfd watch{system_->inotify_fd, POLLIN, 0};
    if (::poll(&watch, 1, left_ms) <= 0) return false;  // time is up, or a signal came
    if (system_->Read_Events()) return true;
    if (left_ms == 0) return false;
  }
}

bool DirectoryWatch::System::Read_Events() {
  alignas(inotify_event) char events[4096];
  bool about_name = false;
  ssize_t size;
  // Reads on after a match until the queue is empty, so one burst of writes does not wake later
  // calls again. The descriptor must be non-blocking, or the last read would hang.
  while ((size = ::read(inotify_fd, events, sizeof events)) > 0) {
    for (ssize_t at = 0; at < size;) {
      inotify_event event;
      std::memcpy(&event, events + at, sizeof event);
      const char* event_name = events + at + sizeof event;
      // An overflow means events were lost, perhaps ours, so it counts as a change. The name is
      // padded with nulls up to len, and strncmp stops at the first.
      if ((event.mask & IN_Q_OVERFLOW) != 0 ||
          (event.len > 0 && std::strncmp(event_name, name.c_str(), event.len) == 0)) {
        about_name = true;
      }
      at += static_cast<ssize_t>(sizeof event + event.len);
    }
  }
  return about_name;
}

}  // namespace tallyhawk
