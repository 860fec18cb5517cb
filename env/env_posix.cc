// The Env of POSIX systems: files, the stats lock, paths, the working directory and the
// terminal here; the
// time texts and directory watching in env_posix_time.cc and env_posix_watch.cc.
#include "env/env_posix.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>

#include "base/error.h"
#include "env/env.h"

namespace tallyhawk {
namespace {

class PosixFile final : public File {
 public:
  PosixFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  ~PosixFile() override { ::close(fd_); }

  std::uint64_t Size() override {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) throw Io_Error("Cannot read the size of", path_, errno);
    return static_cast<std::uint64_t>(st.st_size);
  }

  std::size_t Read_At(std::uint64_t offset, void* data, std::size_t size) override {
    std::size_t done = 0;
    while (done < size) {
      const ssize_t n = ::pread(fd_, static_cast<char*>(data) + done, size - done,
                                static_cast<off_t>(offset + done));
      if (n < 0) {
        if (errno == EINTR) continue;
        throw Io_Error("Cannot read", path_, errno);
      }
      if (n == 0) break;
      done += static_cast<std::size_t>(n);
    }
    return done;
  }

  void Write_At(std::uint64_t offset, const void* data, std::size_t size) override {
    std::size_t done = 0;
    while (done < size) {
      const ssize_t n = ::pwrite(fd_, static_cast<const char*>(data) + done, size - done,
                                 static_cast<off_t>(offset + done));
      if (n < 0) {
        if (errno == EINTR) continue;
        throw Io_Error("Cannot write", path_, errno);
      }
      done += static_cast<std::size_t>(n);
    }
  }

  void Sync() override {
    if (::fsync(fd_) != 0) throw Io_Error("Cannot flush", path_, errno);
  }

  void Set_Mode(std::uint32_t mode) override {
    if (::fchmod(fd_, static_cast<mode_t>(mode & 07777)) != 0) {
      throw Io_Error("Cannot set the permissions of", path_, errno);
    }
  }

  void Set_Owner(std::uint32_t owner, std::uint32_t group) override {
    if (::fchown(fd_, static_cast<uid_t>(owner), static_cast<gid_t>(group)) != 0) {
      throw Io_Error("Cannot set the owner of", path_, errno);
    }
  }

 private:
  int fd_;
  std::string path_;
};

class FileLock final : public Lock {
 public:
  explicit FileLock(int fd) : fd_(fd) {}
  ~FileLock() override { ::close(fd_); }  // closing releases the flock

 private:
  int fd_;
};

EntryKind Kind_Of(const struct stat& st) {
  if (S_ISREG(st.st_mode)) return EntryKind::kRegular;
  if (S_ISDIR(st.st_mode)) return EntryKind::kDirectory;
  if (S_ISLNK(st.st_mode)) return EntryKind::kSymlink;
  return EntryKind::kOther;
}

// Calls `each` with the open listing and each name in `directory` but "." and "..": none when
// the directory does not exist.
template <typename Each>
void For_Each_Name(const std::string& directory, Each each) {
  const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(directory.c_str()), ::closedir);
  if (listing == nullptr) {
    if (errno == ENOENT) return;
    throw Io_Error("Cannot read the directory", directory, errno);
  }
  while (const dirent* entry = ::readdir(listing.get())) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
      each(listing.get(), entry->d_name);
  }
}

class PosixEnv final : public Env {
 public:
  std::unique_ptr<File> Open(const std::string& path, OpenMode mode) override {
    // O_NONBLOCK: opening a FIFO must not wait for its other end (the kind is checked below);
    // reads and writes of a regular file ignore it.
    int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    switch (mode) {
      case OpenMode::kRead:
        flags |= O_RDONLY;
        break;
      case OpenMode::kReadWrite:
        flags |= O_RDWR;
        break;
      case OpenMode::kCreateTruncate:
        flags |= O_RDWR | O_CREAT | O_TRUNC;
        break;
      case OpenMode::kCreateNew:
        flags |= O_RDWR | O_CREAT | O_EXCL;
        break;
    }
    const int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0) {
      const bool creates = mode == OpenMode::kCreateTruncate || mode == OpenMode::kCreateNew;
      if (errno == ENOENT && !creates) return nullptr;
      if (errno == EEXIST && mode == OpenMode::kCreateNew) return nullptr;
      throw Io_Error("Cannot open", path, errno);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(fd);
      throw IoError("Cannot open \"" + path + "\": not a regular file");
    }
    return std::make_unique<PosixFile>(fd, path);
  }

  bool Remove(const std::string& path) override { return ::unlink(path.c_str()) == 0; }

  void Rename(const std::string& from, const std::string& to) override {
    if (::rename(from.c_str(), to.c_str()) != 0) throw Io_Error("Cannot rename", from, errno);
  }

  // renameat2 with RENAME_NOREPLACE; where the file system refuses the flag (an older kernel,
  // NFS), a second name made with link(), which never replaces either, and the first removed.
  RenameOutcome Rename_No_Replace(const std::string& from, const std::string& to) override {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
      return RenameOutcome::kRenamed;
    if (errno == EINVAL || errno == ENOSYS) {  // a file system without RENAME_NOREPLACE
      if (::link(from.c_str(), to.c_str()) != 0) return Failed_Rename(from, to);
      if (::unlink(from.c_str()) != 0) {
        const int error = errno;
        ::unlink(to.c_str());  // one name only, as before
        throw Io_Error("Cannot rename", from, error);
      }
      return RenameOutcome::kRenamed;
    }
    return Failed_Rename(from, to);
  }

  // What a failed rename of `from` to `to` means, from errno. ENOENT names the source or the
  // target's directory: with that directory there, the source was gone at the moment of the
  // rename, even when a new file of its name (the game's next log) has been written since.
  RenameOutcome Failed_Rename(const std::string& from, const std::string& to) {
    const int error = errno;
    if (error == EEXIST) return RenameOutcome::kNameTaken;
    struct stat st {};
    if (error == ENOENT && ((::lstat(from.c_str(), &st) != 0 && errno == ENOENT) ||
                            (::stat(Beside(to, ".").c_str(), &st) == 0 && S_ISDIR(st.st_mode))))
      return RenameOutcome::kSourceMissing;
    throw Io_Error("Cannot rename", from, error);
  }

  EntryInfo Inspect(const std::string& path) override {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return {};
    const auto since_epoch =
        std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec);
    return {Kind_Of(st),
            TimePoint(std::chrono::duration_cast<TimePoint::duration>(since_epoch)),
            static_cast<std::uint32_t>(st.st_mode & 07777),
            static_cast<std::uint32_t>(st.st_uid),
            static_cast<std::uint32_t>(st.st_gid),
            static_cast<std::uint64_t>(st.st_nlink),
            static_cast<std::uint64_t>(st.st_size)};
  }

  // The directory's status change time moves with every name created, removed or renamed in it,
  // and unlike its modification time no program (a sync tool restoring times) can set it back.
  // A stamp is given only once the last change is older than the file system's clock step could
  // hide: two seconds where the times are whole seconds (FAT keeps two-second steps), a tenth
  // of a second where they have finer parts (a kernel tick or a network server's step).
  std::optional<DirectoryStamp> Directory_Stamp(const std::string& directory) override {
    struct stat st {};
    if (::stat(directory.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
    const auto count = [](const timespec& time) {
      return static_cast<std::uint64_t>(time.tv_sec) * 1'000'000'000u +
             static_cast<std::uint64_t>(time.tv_nsec);
    };
    const auto seconds = [](const timespec& time) {
      return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
    };
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const bool whole_seconds = st.st_mtim.tv_nsec == 0 && st.st_ctim.tv_nsec == 0;
    const double last_change = std::max(seconds(st.st_mtim), seconds(st.st_ctim));
    if (seconds(now) - last_change <= (whole_seconds ? 2.0 : 0.1)) return std::nullopt;
    return DirectoryStamp{static_cast<std::uint64_t>(st.st_dev),
                          static_cast<std::uint64_t>(st.st_ino), count(st.st_mtim),
                          count(st.st_ctim)};
  }

  // Each name is looked up in the open directory, not along its path from the working one.
  std::vector<ListedEntry> List_Entries(const std::string& directory) override {
    std::vector<ListedEntry> entries;
    For_Each_Name(directory, [&](DIR* listing, const char* name) {
      struct stat st {};
      if (::fstatat(::dirfd(listing), name, &st, AT_SYMLINK_NOFOLLOW) != 0) return;
      entries.push_back({name, Kind_Of(st), static_cast<std::uint64_t>(st.st_size)});
    });
    return entries;
  }

  void Make_Directory(const std::string& path) override {
    if (::mkdir(path.c_str(), 0777) == 0) return;
    const int error = errno;
    struct stat info {};
    // A directory reached through a symbolic link counts as there.
    if (error == EEXIST && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return;
    throw Io_Error("Cannot create the directory", path, error);
  }

  // fsync of the directory: its entries, as renames, creations and removals left them, reach
  // the disk before it returns. A file system that cannot sync a directory (EINVAL: some
  // network and FUSE ones) is taken at its word that its entries are as durable as it makes them.
  void Sync_Directory(const std::string& directory) override {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) throw Io_Error("Cannot flush", directory, errno);
    const int synced = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (synced != 0 && error != EINVAL) throw Io_Error("Cannot flush", directory, error);
  }

  // One file is fsynced. For several, on Linux, one syncfs writes out every file of the file
  // system the first is on, as one fsync writes out one, and waits for the disk once; a file on
  // another file system is then fsynced.
  void Sync_Files(const std::vector<std::string>& paths) override {
    std::optional<dev_t> synced_whole;
    for (const std::string& path : paths) {
      const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
      if (fd < 0) throw Io_Error("Cannot flush", path, errno);
      struct stat info {};
      int done = ::fstat(fd, &info);
      if (done == 0 && (!synced_whole || info.st_dev != *synced_whole)) {
#ifdef __linux__
        if (paths.size() > 1 && !synced_whole) {
          done = ::syncfs(fd);
          synced_whole = info.st_dev;
        } else {
          done = ::fsync(fd);
        }
#else
        done = ::fsync(fd);
#endif
      }
      const int error = errno;
      ::close(fd);
      if (done != 0) throw Io_Error("Cannot flush", path, error);
    }
  }

  std::vector<std::string> List(const std::string& directory) override {
    std::vector<std::string> names;
    For_Each_Name(directory, [&](DIR*, const char* name) { names.emplace_back(name); });
    return names;
  }

  // A read lease is granted only while no process has the file open for writing (EAGAIN
  // otherwise), and only to the file's owner or a process with CAP_LEASE. It is given back at
  // once; a writer that opens the file meanwhile breaks it with SIGURG, which is ignored,
  // rather than SIGIO, which would end the program.
  Writers Open_Writers(const std::string& path) override {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Writers::kUnknown;
    Writers writers = Writers::kUnknown;
    if (::fcntl(fd, F_SETSIG, SIGURG) == 0) {
      if (::fcntl(fd, F_SETLEASE, F_RDLCK) == 0) {
        writers = Writers::kNone;
        ::fcntl(fd, F_SETLEASE, F_UNLCK);
      } else if (errno == EAGAIN) {
        writers = Writers::kSome;
      }
    }
    ::close(fd);
    return writers;
  }

  // Every page of the region mapped in one call, and transparent huge pages asked for where the
  // region holds a whole one (a 2 MiB page is one fault). A buffer of a few pages is left to
  // fault in.
  void Map_Large_Buffer(void* data, std::size_t size) override {
    constexpr std::size_t kLargePage = std::size_t{2} << 20;
    constexpr std::size_t kWorthACall = std::size_t{64} << 10;
    if (size < kWorthACall) return;
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t begin = (start + page - 1) & ~(page - 1);
    const std::uintptr_t end = (start + size) & ~(page - 1);
    void* const region = reinterpret_cast<void*>(begin);
    // Hints only: a kernel without either leaves the buffer to fault in page by page.
#ifdef MADV_HUGEPAGE
    if (size >= kLargePage) ::madvise(region, end - begin, MADV_HUGEPAGE);
#endif
#ifdef MADV_POPULATE_WRITE
    ::madvise(region, end - begin, MADV_POPULATE_WRITE);
#endif
  }

  // flock needs no write access, so the lock file is opened for reading: a user who may only
  // read the directory locks an existing lock file, or the directory itself when there is none.
  std::unique_ptr<Lock> Lock_File(const std::string& path) override {
    constexpr int kFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = ::open(path.c_str(), kFlags | O_CREAT, 0666);
    if (fd < 0 && (errno == EACCES || errno == EROFS)) {
      fd = ::open(path.c_str(), kFlags);
      if (fd < 0 && errno == ENOENT) fd = ::open(Beside(path, ".").c_str(), kFlags | O_DIRECTORY);
    }
    if (fd < 0) throw Io_Error("Cannot open", path, errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode))) {
      ::close(fd);
      throw IoError("Cannot open \"" + path + "\": not a regular file");
    }
    while (::flock(fd, LOCK_EX) != 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      throw Io_Error("Cannot lock", path, error);
    }
    return std::make_unique<FileLock>(fd);
  }

  std::string Join_Path(std::string_view directory, std::string_view name) override {
    return std::string(directory).append("/").append(name);
  }

  std::string Beside(std::string_view path, std::string_view name) override {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return std::string(name);
    return std::string(path.substr(0, slash + 1)).append(name);
  }

  std::string Full_Path(const std::string& path) override {
    std::error_code ignored;
    return std::filesystem::weakly_canonical(std::filesystem::absolute(path, ignored), ignored)
        .string();
  }

  std::string Working_Directory() override {
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);
    if (error) throw Error("Cannot tell the working directory: " + error.message());
    return here.string();
  }

  void Change_Working_Directory(const std::string& path) override {
    if (::chdir(path.c_str()) != 0) {
      throw Error("Cannot change to the directory \"" + path + "\": " + Error_Number_Text(errno));
    }
  }

  bool Error_Stream_Is_Terminal() override { return ::isatty(STDERR_FILENO) == 1; }

  TimePoint Now() override { return std::chrono::system_clock::now(); }
  void Random_Bytes(void* data, std::size_t size) override {
    auto* next = static_cast<unsigned char*>(data);
    while (size > 0) {
      const ssize_t got = ::getrandom(next, size, 0);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0)
        throw IoError(std::string("Cannot draw random bytes: ") + Error_Number_Text(errno));
      next += got;
      size -= static_cast<std::size_t>(got);
    }
  }
  LocalTime Local_Time(std::time_t when) override { return posix::Local_Time(when); }
  std::string Short_Date_Text(std::time_t when) override { return posix::Short_Date_Text(when); }
  std::string Long_Time_Text(std::time_t when) override { return posix::Long_Time_Text(when); }
  std::string Code_Page_Text(std::string_view text) override { return std::string(text); }

  std::unique_ptr<DirectoryWatch> Watch_Directory(const std::string& directory,
                                                  const std::string& name) override {
    return posix::Watch_Directory(directory, name);
  }
};

}  // namespace

Env& Default_Env() {
  static PosixEnv instance;
  return instance;
}

}  // namespace tallyhawk
