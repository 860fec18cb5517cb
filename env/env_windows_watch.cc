// Directory watching with ReadDirectoryChangesW: one overlapped request at a time, whose event
// a window's message loop can also wait on.
#include <windows.h>

#include <algorithm>
#include <cwctype>

#include "env/env_windows.h"
#include "env/watch_wait.h"
#include "env/windows_calls.h"

namespace tallyhawk::windows {
namespace {

struct System {
  ~System() {
    if (directory != INVALID_HANDLE_VALUE) {
      ::CancelIo(directory);
      DWORD ignored = 0;
      ::GetOverlappedResult(directory, &pending, &ignored, TRUE);
      ::CloseHandle(directory);
    }
    if (pending.hEvent != nullptr) ::CloseHandle(pending.hEvent);
  }

  // Asks for the next changes; false when the directory reports none.
  bool Ask() {
    constexpr DWORD kChanges =
        FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_SIZE;
    ::ResetEvent(pending.hEvent);
    return ::ReadDirectoryChangesW(directory, changes, sizeof changes, FALSE, kChanges, nullptr,
                                   &pending, nullptr);
  }

  // Takes every batch of changes that has arrived; true when one was about the watched name or
  // changes were lost. Changes that came while no request was pending wait for the next one,
  // which then completes at once: they are taken too, so that they do not wake the next wait.
  bool Take_Changes() {
    bool about_name = false;
    do {
      about_name = Take_Batch() || about_name;
    } while (directory != INVALID_HANDLE_VALUE &&
             ::WaitForSingleObject(pending.hEvent, 0) == WAIT_OBJECT_0);
    return about_name;
  }

  // Takes the batch that completed the pending request and asks for the next.
  bool Take_Batch() {
    DWORD size = 0;
    const bool done = ::GetOverlappedResult(directory, &pending, &size, FALSE);
    bool about_name = !done || size == 0;  // lost: more changes than the buffer holds
    for (DWORD at = 0; done && at < size;) {
      const auto* change = reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(
          reinterpret_cast<const char*>(changes) + at);
      const std::wstring_view changed(change->FileName, change->FileNameLength / sizeof(wchar_t));
      if (std::equal(changed.begin(), changed.end(), name.begin(), name.end(),
                     [](wchar_t a, wchar_t b) { return std::towlower(a) == std::towlower(b); }))
        about_name = true;
      if (change->NextEntryOffset == 0) break;
      at += change->NextEntryOffset;
    }
    if (!Ask()) {
      ::CloseHandle(directory);
      directory = INVALID_HANDLE_VALUE;
    }
    return about_name;
  }

  std::wstring name;
  HANDLE directory = INVALID_HANDLE_VALUE;
  OVERLAPPED pending{};
  alignas(DWORD) char changes[16384];
};

class ChangesWatch final : public DirectoryWatch {
 public:
  ChangesWatch(const std::string& directory, const std::string& name) {
    system_.name = Wide(name);
    const std::wstring watched = Wide(directory.empty() ? "/" : directory);
    system_.directory =
        ::CreateFileW(watched.c_str(), FILE_LIST_DIRECTORY,
                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr);
    if (system_.directory == INVALID_HANDLE_VALUE) return;
    system_.pending.hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (system_.pending.hEvent == nullptr || !system_.Ask()) {
      ::CloseHandle(system_.directory);
      system_.directory = INVALID_HANDLE_VALUE;
    }
  }

  std::intptr_t Wait_Handle() const override {
    return system_.directory == INVALID_HANDLE_VALUE
               ? kNoWaitHandle
               : reinterpret_cast<std::intptr_t>(system_.pending.hEvent);
  }

  bool Wait(int timeout_ms) override;

 private:
  System system_;
};

bool ChangesWatch::Wait(int timeout_ms) {
  System& system = system_;
  if (system.directory == INVALID_HANDLE_VALUE) {
    ::Sleep(static_cast<DWORD>(timeout_ms));
    return false;
  }
  return Wait_For_Watched_Name(
      timeout_ms,
      [&](int left_ms) {
        return ::WaitForSingleObject(system.pending.hEvent, static_cast<DWORD>(left_ms)) ==
               WAIT_OBJECT_0;
      },
      [&] { return system.Take_Changes(); },
      [&] { return system.directory != INVALID_HANDLE_VALUE; });
}

}  // namespace

std::unique_ptr<DirectoryWatch> Watch_Directory(const std::string& directory,
                                                const std::string& name) {
  return std::make_unique<ChangesWatch>(directory, name);
}

}  // namespace tallyhawk::windows
