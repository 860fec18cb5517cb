// Env: every file operation of the cores goes through this small interface, so that
// tests can fail or "crash" any single step (see tests/support/faulty_file_system.h). The real
// implementation speaks POSIX (env_posix.cc), or Windows (env_windows.cc). Paths are used
// as given: relative names resolve against the process's current directory, as the stats files and
// "work.dat" expect.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tallyhawk {

// An open file, addressed by byte offset. Closing is the destructor.
class File {
 public:
  virtual ~File() = default;
  virtual std::uint64_t Size() = 0;
  // Reads up to `size` bytes at `offset`; returns fewer only at the end of the file.
  virtual std::size_t ReadAt(std::uint64_t offset, void* data, std::size_t size) = 0;
  virtual void WriteAt(std::uint64_t offset, const void* data, std::size_t size) = 0;
  // Pushes written data to the storage device.
  virtual void Sync() = 0;
  // Gives the file the permission bits `mode` (the low 12 bits of st_mode).
  virtual void Set_Mode(std::uint32_t mode) = 0;
  // Gives the file another owner and group; throws IoError when the process may not.
  virtual void Set_Owner(std::uint32_t owner, std::uint32_t group) = 0;
};

enum class OpenMode {
  kRead,            // existing file, read only
  kReadWrite,       // existing file, read and write
  kCreateTruncate,  // created or emptied, read and write
  kCreateNew,       // created, read and write; an existing file is left alone
};

enum class EntryKind { kMissing, kRegular, kDirectory, kSymlink, kOther };

using TimePoint = std::chrono::system_clock::time_point;

struct EntryInfo {
  EntryKind kind = EntryKind::kMissing;
  TimePoint modified;       // as precise as the file system keeps it
  std::uint32_t mode = 0;   // permission bits
  std::uint32_t owner = 0;  // user id
  std::uint32_t group = 0;  // group id
  std::uint64_t links = 0;  // number of names (hard links) of the file
};

// Whether some process holds a file open for writing.
enum class Writers {
  kNone,     // nobody
  kSome,     // at least one process
  kUnknown,  // cannot be told: the file is not ours, or its file system keeps no leases
};

// Held while alive; released by the destructor.
class Lock {
 public:
  virtual ~Lock() = default;
};

// Where the system has no lock on a directory itself (Windows), LockDirectory locks this file
// in the directory, which is left there.
inline constexpr const char* kLockFileName = "Tallyhawk.lock";

class Env {
 public:
  virtual ~Env() = default;
  // nullptr when the file does not exist (kCreateNew: when it exists); throws IoError for any
  // other failure, also for anything but a regular file. Never follows a symbolic link in the
  // last component, and never waits for a writer or reader of a FIFO.
  virtual std::unique_ptr<File> Open(const std::string& path, OpenMode mode) = 0;
  // Removes a file (never a directory); false when nothing was removed.
  virtual bool Remove(const std::string& path) = 0;
  // Atomically replaces `to` with `from`; throws IoError on failure.
  virtual void Rename(const std::string& from, const std::string& to) = 0;
  // The entry itself, not what a link points to.
  virtual EntryInfo Inspect(const std::string& path) = 0;
  // Creates a directory; nothing when one exists there already. Throws IoError on failure.
  virtual void MakeDirectory(const std::string& path) = 0;
  // The names in a directory, "." and ".." left out; none when it does not exist. Throws
  // IoError when it cannot be read.
  virtual std::vector<std::string> List(const std::string& directory) = 0;
  // Whether a regular file is open for writing anywhere; never blocks, changes nothing.
  virtual Writers Open_Writers(const std::string& path) = 0;
  // Exclusive advisory lock on a directory, waiting while another process holds it.
  virtual std::unique_ptr<Lock> LockDirectory(const std::string& path) = 0;
  virtual TimePoint Now() = 0;
};

Env& Default_Env();

// Makes `path` the process's current directory; throws Error "Cannot change to the directory
// \"<path>\": <reason>" when it cannot.
void Change_Working_Directory(const std::string& path);

// Reads a whole file into `content`; false when the file does not exist.
bool Read_Whole_File(Env& env, const std::string& path, std::string& content);

}  // namespace tallyhawk
