// The Env of Windows: the wide-character calls, so that every UTF-8 path works. Files
// are opened with every kind of sharing, as POSIX lets other processes read, write, rename and
// remove a file that is open. A rename replaces its target (unless told not to) and writes
// through to the disk. The stats lock is LockFileEx on the lock file "Tallyhawk.lock" of the
// directory. Windows keeps no owner, group or permission bits as POSIX does: a file reads as
// mode 0666, or 0444 when it is read-only, owned by 0:0, and keeping an owner is nothing to do.
#include "env/env_windows.h"

#include <io.h>
#include <windows.h>
// After windows.h, which it needs.
#include <bcrypt.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>

#include "base/error.h"
#include "env/env.h"
#include "env/windows_calls.h"

namespace tallyhawk {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A FILETIME (100 ns ticks since 1601) as a point of the system clock.
TimePoint Time_Point(const FILETIME& time) {
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;
  const std::uint64_t ticks = std::uint64_t{time.dwHighDateTime} << 32 | time.dwLowDateTime;
  constexpr std::chrono::seconds kEpoch{11644473600};  // 1601-01-01 to 1970-01-01
  return TimePoint(std::chrono::duration_cast<TimePoint::duration>(
      Ticks(static_cast<std::int64_t>(ticks)) - kEpoch));
}

// The stamp of the directory open at `handle` when it lies on a local NTFS or ReFS volume.
std::optional<DirectoryStamp> Local_Directory_Stamp(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION info{};
  FILE_BASIC_INFO times{};
  if (!::GetFileInformationByHandle(handle, &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ||
      !::GetFileInformationByHandleEx(handle, FileBasicInfo, &times, sizeof times))
    return std::nullopt;
  FILE_REMOTE_PROTOCOL_INFO remote{};
  if (::GetFileInformationByHandleEx(handle, FileRemoteProtocolInfo, &remote, sizeof remote))
    return std::nullopt;  // a network share
  wchar_t file_system[MAX_PATH + 1] = {};
  if (!::GetVolumeInformationByHandleW(handle, nullptr, 0, nullptr, nullptr, nullptr, file_system,
                                       MAX_PATH + 1))
    return std::nullopt;
  const std::wstring_view name = file_system;
  if (name != L"NTFS" && name != L"ReFS") return std::nullopt;
  return DirectoryStamp{info.dwVolumeSerialNumber,
                        std::uint64_t{info.nFileIndexHigh} << 32 | info.nFileIndexLow,
                        static_cast<std::uint64_t>(times.LastWriteTime.QuadPart),
                        static_cast<std::uint64_t>(times.ChangeTime.QuadPart)};
}

OVERLAPPED At(std::uint64_t offset) {
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return at;
}

// Whether `path` is a directory, also one reached through a symbolic link or junction.
bool Is_Directory_Through_Links(const std::string& path) {
  const HANDLE handle = ::CreateFileW(Wide(path).c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = ::GetFileInformationByHandle(handle, &info);
  ::CloseHandle(handle);
  return known && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

class WindowsFile final : public File {
 public:
  WindowsFile(HANDLE handle, std::string path) : handle_(handle), path_(std::move(path)) {}
  ~WindowsFile() override { ::CloseHandle(handle_); }

  std::uint64_t Size() override {
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(handle_, &size))
      throw Windows_Io_Error("Cannot read the size of", path_, ::GetLastError());
    return static_cast<std::uint64_t>(size.QuadPart);
  }

  std::size_t Read_At(std::uint64_t offset, void* data, std::size_t size) override {
    std::size_t done = 0;
    while (done < size) {
      OVERLAPPED at = At(offset + done);
      const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size - done, 1u << 30));
      DWORD n = 0;
      if (!::ReadFile(handle_, static_cast<char*>(data) + done, chunk, &n, &at)) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_HANDLE_EOF) break;
        throw Windows_Io_Error("Cannot read", path_, error);
      }
      if (n == 0) break;
      done += n;
    }
    return done;
  }

  void Write_At(std::uint64_t offset, const void* data, std::size_t size) override {
    std::size_t done = 0;
    while (done < size) {
      OVERLAPPED at = At(offset + done);
      const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size - done, 1u << 30));
      DWORD n = 0;
      if (!::WriteFile(handle_, static_cast<const char*>(data) + done, chunk, &n, &at))
        throw Windows_Io_Error("Cannot write", path_, ::GetLastError());
      done += n;
    }
  }

  void Sync() override {
    if (!::FlushFileBuffers(handle_))
      throw Windows_Io_Error("Cannot flush", path_, ::GetLastError());
  }

  // Only the owner's write bit has a Windows form: the read-only attribute.
  void Set_Mode(std::uint32_t mode) override {
    FILE_BASIC_INFO info{};
    if (!::GetFileInformationByHandleEx(handle_, FileBasicInfo, &info, sizeof info))
      throw Windows_Io_Error("Cannot set the permissions of", path_, ::GetLastError());
    const DWORD old_attributes = info.FileAttributes;
    if ((mode & 0200) == 0)
      info.FileAttributes |= FILE_ATTRIBUTE_READONLY;
    else
      info.FileAttributes &= ~DWORD{FILE_ATTRIBUTE_READONLY};
    if (info.FileAttributes == old_attributes) return;
    if (!::SetFileInformationByHandle(handle_, FileBasicInfo, &info, sizeof info))
      throw Windows_Io_Error("Cannot set the permissions of", path_, ::GetLastError());
  }

  void Set_Owner(std::uint32_t, std::uint32_t) override {}

 private:
  HANDLE handle_;
  std::string path_;
};

class FileLock final : public Lock {
 public:
  explicit FileLock(HANDLE handle) : handle_(handle) {}
  ~FileLock() override { ::CloseHandle(handle_); }  // closing releases the lock

 private:
  HANDLE handle_;
};

// FlushFileBuffers on a handle of `path` opened with `access` and `flags`: the error of the
// open or the flush, ERROR_SUCCESS when both went well.
DWORD Flush(const std::string& path, DWORD access, DWORD flags) {
  const HANDLE handle =
      ::CreateFileW(Wide(path).c_str(), access, kShareAll, nullptr, OPEN_EXISTING, flags, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return ::GetLastError();
  const bool flushed = ::FlushFileBuffers(handle);
  const DWORD error = flushed ? ERROR_SUCCESS : ::GetLastError();
  ::CloseHandle(handle);
  return error;
}

// The kind of an entry from its attributes: a reparse point is a link of some kind.
EntryKind Kind_Of(DWORD attributes) {
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return EntryKind::kSymlink;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return EntryKind::kDirectory;
  if (attributes & FILE_ATTRIBUTE_DEVICE) return EntryKind::kOther;
  return EntryKind::kRegular;
}

class WindowsEnv final : public Env {
 public:
  std::unique_ptr<File> Open(const std::string& path, OpenMode mode) override {
    DWORD access = GENERIC_READ | GENERIC_WRITE;
    DWORD disposition = OPEN_EXISTING;
    switch (mode) {
      case OpenMode::kRead:
        access = GENERIC_READ;
        break;
      case OpenMode::kReadWrite:
        break;
      case OpenMode::kCreateTruncate:
        disposition = CREATE_ALWAYS;
        break;
      case OpenMode::kCreateNew:
        disposition = CREATE_NEW;
        break;
    }
    const HANDLE handle =
        ::CreateFileW(Wide(path).c_str(), access, kShareAll, nullptr, disposition,
                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      const DWORD error = ::GetLastError();
      const bool creates = mode == OpenMode::kCreateTruncate || mode == OpenMode::kCreateNew;
      const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
      if (missing && !creates) return nullptr;
      if (error == ERROR_FILE_EXISTS && mode == OpenMode::kCreateNew) return nullptr;
      if (Inspect(path).kind == EntryKind::kDirectory) throw Not_Regular(path);
      throw Windows_Io_Error("Cannot open", path, error);
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(handle, &info) || ::GetFileType(handle) != FILE_TYPE_DISK ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
      ::CloseHandle(handle);
      if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)  // as O_NOFOLLOW on a link
        throw Windows_Io_Error("Cannot open", path, ERROR_CANT_RESOLVE_FILENAME);
      throw Not_Regular(path);
    }
    return std::make_unique<WindowsFile>(handle, path);
  }

  // A read-only file is removed as POSIX removes it, the attribute notwithstanding.
  bool Remove(const std::string& path) override {
    const std::wstring wide = Wide(path);
    if (::DeleteFileW(wide.c_str())) return true;
    if (::GetLastError() != ERROR_ACCESS_DENIED) return false;
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY) == 0 ||
        (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
      return false;
    if (!::SetFileAttributesW(wide.c_str(), attributes & ~DWORD{FILE_ATTRIBUTE_READONLY}))
      return false;
    if (::DeleteFileW(wide.c_str())) return true;
    ::SetFileAttributesW(wide.c_str(), attributes);
    return false;
  }

  void Rename(const std::string& from, const std::string& to) override {
    if (!::MoveFileExW(Wide(from).c_str(), Wide(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      throw Windows_Io_Error("Cannot rename", from, ::GetLastError());
  }

  RenameOutcome Rename_No_Replace(const std::string& from, const std::string& to) override {
    if (::MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), MOVEFILE_WRITE_THROUGH))
      return RenameOutcome::kRenamed;
    const DWORD error = ::GetLastError();
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)
      return RenameOutcome::kNameTaken;
    if (error == ERROR_FILE_NOT_FOUND && Inspect(from).kind == EntryKind::kMissing)
      return RenameOutcome::kSourceMissing;
    throw Windows_Io_Error("Cannot rename", from, error);
  }

  void Make_Directory(const std::string& path) override {
    if (::CreateDirectoryW(Wide(path).c_str(), nullptr)) return;
    const DWORD error = ::GetLastError();
    if (error == ERROR_ALREADY_EXISTS && Is_Directory_Through_Links(path)) return;
    throw Windows_Io_Error("Cannot create the directory", path, error);
  }

  // A rename here writes through (MOVEFILE_WRITE_THROUGH): it is on the disk when the call
  // returns. A creation or removal is not; FlushFileBuffers on a handle of the directory
  // commits the file system's record of its entries (NTFS writes its metadata log up to them).
  // A file system that cannot flush a directory (ERROR_INVALID_FUNCTION: FAT, some network
  // shares) is taken at its word that its entries are as durable as it makes them.
  void Sync_Directory(const std::string& directory) override {
    const DWORD error = Flush(directory, GENERIC_READ | GENERIC_WRITE, FILE_FLAG_BACKUP_SEMANTICS);
    if (error != ERROR_SUCCESS && error != ERROR_INVALID_FUNCTION)
      throw Windows_Io_Error("Cannot flush", directory, error);
  }

  // Windows has no call that flushes many files at the cost of one: each is flushed.
  void Sync_Files(const std::vector<std::string>& paths) override {
    for (const std::string& path : paths) {
      const DWORD error = Flush(path, GENERIC_WRITE, FILE_ATTRIBUTE_NORMAL);
      if (error != ERROR_SUCCESS) throw Windows_Io_Error("Cannot flush", path, error);
    }
  }

  EntryInfo Inspect(const std::string& path) override {
    const std::wstring wide = Wide(path);
    BY_HANDLE_FILE_INFORMATION info{};
    const HANDLE handle =
        ::CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                      FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    bool known = false;
    if (handle != INVALID_HANDLE_VALUE) {
      known = ::GetFileInformationByHandle(handle, &info);
      ::CloseHandle(handle);
    }
    if (!known) {  // a file another program holds without sharing can still be looked at
      WIN32_FILE_ATTRIBUTE_DATA data{};
      if (!::GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &data)) return {};
      info.dwFileAttributes = data.dwFileAttributes;
      info.ftLastWriteTime = data.ftLastWriteTime;
      info.nNumberOfLinks = 1;
      info.nFileSizeHigh = data.nFileSizeHigh;
      info.nFileSizeLow = data.nFileSizeLow;
    }
    const DWORD attributes = info.dwFileAttributes;
    const EntryKind kind = Kind_Of(attributes);
    std::uint32_t mode = kind == EntryKind::kDirectory ? 0777 : 0666;
    if (attributes & FILE_ATTRIBUTE_READONLY) mode &= ~std::uint32_t{0222};
    return {kind,
            Time_Point(info.ftLastWriteTime),
            mode,
            0,
            0,
            info.nNumberOfLinks,
            std::uint64_t{info.nFileSizeHigh} << 32 | info.nFileSizeLow};
  }

  std::vector<std::string> List(const std::string& directory) override {
    std::vector<std::string> names;
    for (ListedEntry& entry : List_Entries(directory)) names.push_back(std::move(entry.name));
    return names;
  }

  // The listing gives each entry's attributes and size with its name.
  std::vector<ListedEntry> List_Entries(const std::string& directory) override {
    WIN32_FIND_DATAW entry{};
    const HANDLE listing = ::FindFirstFileExW(Wide(directory + "/*").c_str(), FindExInfoBasic,
                                              &entry, FindExSearchNameMatch, nullptr, 0);
    if (listing == INVALID_HANDLE_VALUE) {
      const DWORD error = ::GetLastError();
      if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return {};
      throw Windows_Io_Error("Cannot read the directory", directory, error);
    }
    std::vector<ListedEntry> entries;
    do {
      const std::wstring_view name = entry.cFileName;
      if (name == L"." || name == L"..") continue;
      entries.push_back({Utf8(name), Kind_Of(entry.dwFileAttributes),
                         std::uint64_t{entry.nFileSizeHigh} << 32 | entry.nFileSizeLow});
    } while (::FindNextFileW(listing, &entry));
    ::FindClose(listing);
    return entries;
  }

  // On a local NTFS or ReFS volume a directory's change time moves with every name created,
  // removed or renamed in it. Elsewhere no stamp: FAT keeps no change time, and the client of a
  // network share may answer from its cache. A stamp is given only once the last change is older
  // than a tenth of a second, more than the system clock's step.
  std::optional<DirectoryStamp> Directory_Stamp(const std::string& directory) override {
    const HANDLE handle =
        ::CreateFileW(Wide(directory).c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    const std::optional<DirectoryStamp> stamp = Local_Directory_Stamp(handle);
    ::CloseHandle(handle);
    if (!stamp) return std::nullopt;
    FILETIME now{};
    ::GetSystemTimePreciseAsFileTime(&now);
    const std::uint64_t now_ticks = std::uint64_t{now.dwHighDateTime} << 32 | now.dwLowDateTime;
    const std::uint64_t last_change = std::max(stamp->modified, stamp->changed);
    if (last_change >= now_ticks || now_ticks - last_change <= 1'000'000) return std::nullopt;
    return stamp;
  }

  // A file some process holds open cannot be opened without sharing: the game keeps its log
  // open while it writes it. Readers count as well; they let go soon.
  Writers Open_Writers(const std::string& path) override {
    const HANDLE handle = ::CreateFileW(Wide(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      ::CloseHandle(handle);
      return Writers::kNone;
    }
    return ::GetLastError() == ERROR_SHARING_VIOLATION ? Writers::kSome : Writers::kUnknown;
  }

  std::unique_ptr<Lock> Lock_File(const std::string& path) override {
    const HANDLE handle = ::CreateFileW(Wide(path).c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll,
                                        nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
      throw Windows_Io_Error("Cannot open", path, ::GetLastError());
    OVERLAPPED whole{};
    if (!::LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole)) {
      const DWORD error = ::GetLastError();
      ::CloseHandle(handle);
      throw Windows_Io_Error("Cannot lock", path, error);
    }
    return std::make_unique<FileLock>(handle);
  }

  std::string Join_Path(std::string_view directory, std::string_view name) override {
    return std::string(directory).append("\\").append(name);
  }

  std::string Beside(std::string_view path, std::string_view name) override {
    const std::size_t separator = path.find_last_of("\\/:");
    if (separator == std::string_view::npos) return std::string(name);
    return std::string(path.substr(0, separator + 1)).append(name);
  }

  std::string Full_Path(const std::string& path) override {
    std::error_code ignored;
    const std::filesystem::path full =
        std::filesystem::weakly_canonical(std::filesystem::absolute(Wide(path), ignored), ignored);
    return Utf8(full.wstring());
  }

  std::string Working_Directory() override {
    wchar_t here[MAX_PATH * 4];
    const DWORD length = ::GetCurrentDirectoryW(MAX_PATH * 4, here);
    if (length == 0 || length >= MAX_PATH * 4)
      throw Error("Cannot tell the working directory: " + Windows_Error_Text(::GetLastError()));
    return Utf8(std::wstring_view(here, length));
  }

  void Change_Working_Directory(const std::string& path) override {
    if (!::SetCurrentDirectoryW(Wide(path).c_str())) {
      throw Error("Cannot change to the directory \"" + path +
                  "\": " + Windows_Error_Text(::GetLastError()));
    }
  }

  bool Error_Stream_Is_Terminal() override { return ::_isatty(::_fileno(stderr)) != 0; }

  TimePoint Now() override { return std::chrono::system_clock::now(); }
  void Random_Bytes(void* data, std::size_t size) override {
    if (size > ULONG_MAX || !BCRYPT_SUCCESS(::BCryptGenRandom(nullptr, static_cast<PUCHAR>(data),
                                                              static_cast<ULONG>(size),
                                                              BCRYPT_USE_SYSTEM_PREFERRED_RNG)))
      throw IoError("Cannot draw random bytes from the system");
  }
  LocalTime Local_Time(std::time_t when) override { return windows::Local_Time(when); }
  std::string Short_Date_Text(std::time_t when) override { return windows::Short_Date_Text(when); }
  std::string Long_Time_Text(std::time_t when) override { return windows::Long_Time_Text(when); }
  std::string Code_Page_Text(std::string_view text) override {
    return windows::Code_Page_Text(text);
  }

  std::unique_ptr<DirectoryWatch> Watch_Directory(const std::string& directory,
                                                  const std::string& name) override {
    return windows::Watch_Directory(directory, name);
  }

 private:
  static IoError Not_Regular(const std::string& path) {
    return IoError("Cannot open \"" + path + "\": not a regular file");
  }
};

}  // namespace

Env& Default_Env() {
  static WindowsEnv instance;
  return instance;
}

}  // namespace tallyhawk
