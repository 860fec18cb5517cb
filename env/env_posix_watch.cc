// Directory watching with inotify: the events of the directory are queued on one descriptor,
// which a window's message loop can also wait on.
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

#include "env/env_posix.h"
#include "env/watch_wait.h"

namespace tallyhawk::posix {
namespace {

// Waits for changes to one name in a directory: the constructor sets up an inotify descriptor,
// Wait polls it and Read_Events empties its queue. If setup fails, fd_ stays -1 and the object
// still works as a plain timer.
class InotifyWatch final : public DirectoryWatch {
 public:
  InotifyWatch(const std::string& directory, std::string name) : name_(std::move(name)) {
    // Non-blocking, because Read_Events reads until nothing is left; a blocking descriptor would
    // hang on its last read.
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0) return;
    const std::string watched = directory.empty() ? "/" : directory;
    constexpr std::uint32_t kEvents = IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE | IN_MODIFY;
    if (::inotify_add_watch(fd, watched.c_str(), kEvents) < 0) {
      ::close(fd);
      return;
    }
    fd_ = fd;
  }

  ~InotifyWatch() override {
    if (fd_ >= 0) ::close(fd_);
  }

  bool Wait(int timeout_ms) override {
    // Without a descriptor the whole timeout is slept, so a caller that loops on Wait does not
    // spin.
    if (fd_ < 0) {
      ::poll(nullptr, 0, timeout_ms);
      return false;
    }
    return Wait_For_Watched_Name(
        timeout_ms,
        [this](int left_ms) {
          pollfd watch{fd_, POLLIN, 0};
          return ::poll(&watch, 1, left_ms) > 0;
        },
        [this] { return Read_Events(); }, [] { return true; });
  }

  std::intptr_t Wait_Handle() const override { return fd_ >= 0 ? fd_ : kNoWaitHandle; }

 private:
  // Drains the queued events; true when one was about the watched name or events were lost.
  bool Read_Events() {
    alignas(inotify_event) char events[4096];
    bool about_name = false;
    ssize_t size;
    // Reading goes on after a match, as leftover events would keep the descriptor readable and
    // wake the next poll.
    while ((size = ::read(fd_, events, sizeof events)) > 0) {
      for (ssize_t at = 0; at < size;) {
        inotify_event event;
        std::memcpy(&event, events + at, sizeof event);
        const char* event_name = events + at + sizeof event;
        // An overflow event carries no name, so its mask is tested. Otherwise len counts the
        // name's terminator and padding, and the comparison ends at the terminator.
        if ((event.mask & IN_Q_OVERFLOW) != 0 ||
            (event.len > 0 && std::strncmp(event_name, name_.c_str(), event.len) == 0)) {
          about_name = true;
        }
        // Records vary in length: a 16-byte header with len 16 advances by 32.
        at += static_cast<ssize_t>(sizeof event + event.len);
      }
    }
    return about_name;
  }

  std::string name_;
  int fd_ = -1;
};

}  // namespace

std::unique_ptr<DirectoryWatch> Watch_Directory(const std::string& directory,
                                                const std::string& name) {
  return std::make_unique<InotifyWatch>(directory, name);
}

}  // namespace tallyhawk::posix
