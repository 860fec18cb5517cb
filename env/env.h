// Env: everything the cores ask of the operating system (files, the stats lock, paths, the
// working directory, the clock and the user's regional time texts, watching a directory, whether
// standard error is a terminal) goes through this one interface, after LevelDB's Env. The
// system's implementations are env_posix*.cc and env_windows*.cc; tests use an Env kept in
// memory that can fail or "crash" at any step (tests/support/memory_env.h). Paths are used as
// given: relative names resolve against the working directory, as the stats files and
// "work.dat" expect.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"

namespace tallyhawk {

// An open file, addressed by byte offset. Closing is the destructor.
class File {
 public:
  virtual ~File() = default;
  virtual std::uint64_t Size() = 0;
  // Reads up to `size` bytes at `offset`; returns fewer only at the end of the file.
  virtual std::size_t Read_At(std::uint64_t offset, void* data, std::size_t size) = 0;
  virtual void Write_At(std::uint64_t offset, const void* data, std::size_t size) = 0;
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
  std::uint64_t size = 0;   // bytes, of a regular file
};

// An entry of a directory as a listing gives it.
struct ListedEntry {
  std::string name;
  EntryKind kind = EntryKind::kOther;  // of the entry itself, not what a link points to
  std::uint64_t size = 0;              // bytes, of a regular file
};

// What a directory's names were at one moment: equal stamps of one directory mean that no name
// in it was created, removed or renamed between them (a file written in place changes none).
struct DirectoryStamp {
  std::uint64_t device = 0;
  std::uint64_t node = 0;
  // Times as the system counts them, compared for equality only: nanoseconds since 1970 on
  // POSIX (wrapping), 100 ns ticks since 1601 on Windows.
  std::uint64_t modified = 0;
  std::uint64_t changed = 0;  // the status change, which no program can set back
  bool operator==(const DirectoryStamp&) const = default;
};

// Whether some process holds a file open for writing.
enum class Writers {
  kNone,     // nobody
  kSome,     // at least one process
  kUnknown,  // cannot be told: the file is not ours, or its file system keeps no leases
};

// What a rename that must not replace did.
enum class RenameOutcome { kRenamed, kNameTaken, kSourceMissing };

// Held while alive; released by the destructor.
class Lock {
 public:
  virtual ~Lock() = default;
};

// A moment broken down in the local time zone.
struct LocalTime {
  int year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to 31
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// Lets a waiting recorder sleep until one file of a directory changes. Only changes of the
// watched name wake it: the game writes other files into its directory while it runs. A
// directory that cannot be watched (absent, or on a file system that reports no changes) simply
// waits out the timeout, so the caller's fallback interval still finds every change.
class DirectoryWatch {
 public:
  virtual ~DirectoryWatch() = default;
  // Returns when the watched file was created, written or moved in (true), or when
  // `timeout_ms` passed or a signal arrived (false). Changes made since the last call count.
  virtual bool Wait(int timeout_ms) = 0;
  // What a window's message loop waits on beside its messages: a file descriptor that turns
  // readable (POSIX) or an event handle that is signalled (Windows) when changes have arrived,
  // which Wait(0) then takes; kNoWaitHandle when the directory cannot be watched.
  virtual std::intptr_t Wait_Handle() const = 0;
  static constexpr std::intptr_t kNoWaitHandle = -1;
};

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
  // Renames `from` to `to` unless something is there already (kNameTaken: nothing changes, even
  // when another process creates `to` at the same moment) or `from` is gone (kSourceMissing:
  // another process moved or removed it first). Throws IoError on any other failure.
  virtual RenameOutcome Rename_No_Replace(const std::string& from, const std::string& to) = 0;
  // The entry itself, not what a link points to.
  virtual EntryInfo Inspect(const std::string& path) = 0;
  // Creates a directory; nothing when one exists there already. Throws IoError on failure.
  virtual void Make_Directory(const std::string& path) = 0;
  // Makes the names created, renamed or removed in `directory` so far survive a power cut, as
  // File::Sync does for a file's bytes. Throws IoError on failure.
  virtual void Sync_Directory(const std::string& directory) = 0;
  // Makes the bytes of the regular files at `paths` survive a power cut, as File::Sync on each
  // would, for many files at about the cost of one. Throws IoError on failure.
  virtual void Sync_Files(const std::vector<std::string>& paths) = 0;
  // The names in a directory, "." and ".." left out; none when it does not exist. Throws
  // IoError when it cannot be read.
  virtual std::vector<std::string> List(const std::string& directory) = 0;
  // The entries of a directory with their kinds and sizes, as List and Inspect of each name
  // give them, but at about the cost of the listing alone where the system can: Windows lists
  // sizes with the names, where a look at one file costs an open and a close (its listing may
  // show a file that another program is writing at its size when last closed). An entry
  // removed while it is listed may be left out. Throws IoError when the directory cannot be
  // read.
  virtual std::vector<ListedEntry> List_Entries(const std::string& directory);
  // The stamp of `directory` now, when the system keeps one that tells every change of its names
  // from the last: none where it keeps none (by default), where the directory is missing, and
  // while its last change is so recent that one more within the file system's clock step
  // would leave the same stamp.
  virtual std::optional<DirectoryStamp> Directory_Stamp(const std::string& /*directory*/) {
    return std::nullopt;
  }
  // Whether a regular file is open for writing anywhere; never blocks, changes nothing.
  virtual Writers Open_Writers(const std::string& path) = 0;
  // An exclusive lock held on the lock file `path`, which is created when missing and left
  // there; waits while another process holds it. Released when the process ends, however it
  // ends. Where the file cannot be created (a directory the user may only read), the
  // directory holding it is locked instead, if the system can lock a directory.
  virtual std::unique_ptr<Lock> Lock_File(const std::string& path) = 0;
  // Asks that the memory of `size` bytes at `data`, about to be filled whole, be mapped at once,
  // in large pages where the system offers them: filling a buffer of megabytes then costs one
  // call and a few page faults instead of a fault per 4 KiB page, each of them dear in a virtual
  // machine. Only a hint; by default nothing happens.
  virtual void Map_Large_Buffer(void* /*data*/, std::size_t /*size*/) {}

  // `name` in `directory`: the directory, the system's separator, the name. An empty
  // directory is the root directory.
  virtual std::string Join_Path(std::string_view directory, std::string_view name) = 0;
  // `name` in the directory that holds `path`; `name` alone when `path` names no directory.
  virtual std::string Beside(std::string_view path, std::string_view name) = 0;
  // `path` made absolute, with "." and ".." and symbolic links resolved as far as it exists,
  // so that two names of one file compare equal.
  virtual std::string Full_Path(const std::string& path) = 0;
  virtual std::string Working_Directory() = 0;
  // Makes `path` the working directory; throws Error "Cannot change to the directory
  // \"<path>\": <reason>" when it cannot.
  virtual void Change_Working_Directory(const std::string& path) = 0;
  // Whether the process's standard error is a terminal, where a line of progress may be
  // rewritten in place.
  virtual bool Error_Stream_Is_Terminal() = 0;

  virtual TimePoint Now() = 0;
  virtual LocalTime Local_Time(std::time_t when) = 0;
  // The short date and the long time in the user's regional formats: the date stamps recorded
  // games, the time ends the report.
  virtual std::string Short_Date_Text(std::time_t when) = 0;
  virtual std::string Long_Time_Text(std::time_t when) = 0;
  // The UTF-8 of `text`, a text in the system's ANSI code page (what older Windows programs
  // wrote); where the system has none, its bytes as they are.
  virtual std::string Code_Page_Text(std::string_view text) = 0;

  // Watches `name` (a file name, no directory) in `directory` (empty: the root directory).
  virtual std::unique_ptr<DirectoryWatch> Watch_Directory(const std::string& directory,
                                                          const std::string& name) = 0;

  // Fills `size` bytes at `data` from the system's source of random bytes, fit for an
  // identifier no other machine makes. Throws IoError when there is none.
  virtual void Random_Bytes(void* data, std::size_t size) = 0;
};

// The Env of the system the program runs on.
Env& Default_Env();

// An Env that passes every call to another; a subclass changes only the calls it overrides.
class EnvWrapper : public Env {
 public:
  explicit EnvWrapper(Env& target) : target_(target) {}
  Env& target() const { return target_; }

  std::unique_ptr<File> Open(const std::string& path, OpenMode mode) override {
    return target_.Open(path, mode);
  }
  bool Remove(const std::string& path) override { return target_.Remove(path); }
  void Rename(const std::string& from, const std::string& to) override { target_.Rename(from, to); }
  RenameOutcome Rename_No_Replace(const std::string& from, const std::string& to) override {
    return target_.Rename_No_Replace(from, to);
  }
  EntryInfo Inspect(const std::string& path) override { return target_.Inspect(path); }
  void Make_Directory(const std::string& path) override { target_.Make_Directory(path); }
  void Sync_Directory(const std::string& directory) override { target_.Sync_Directory(directory); }
  void Sync_Files(const std::vector<std::string>& paths) override { target_.Sync_Files(paths); }
  std::vector<std::string> List(const std::string& directory) override {
    return target_.List(directory);
  }
  std::vector<ListedEntry> List_Entries(const std::string& directory) override {
    return target_.List_Entries(directory);
  }
  std::optional<DirectoryStamp> Directory_Stamp(const std::string& directory) override {
    return target_.Directory_Stamp(directory);
  }
  Writers Open_Writers(const std::string& path) override { return target_.Open_Writers(path); }
  std::unique_ptr<Lock> Lock_File(const std::string& path) override {
    return target_.Lock_File(path);
  }
  void Map_Large_Buffer(void* data, std::size_t size) override {
    target_.Map_Large_Buffer(data, size);
  }
  std::string Join_Path(std::string_view directory, std::string_view name) override {
    return target_.Join_Path(directory, name);
  }
  std::string Beside(std::string_view path, std::string_view name) override {
    return target_.Beside(path, name);
  }
  std::string Full_Path(const std::string& path) override { return target_.Full_Path(path); }
  std::string Working_Directory() override { return target_.Working_Directory(); }
  void Change_Working_Directory(const std::string& path) override {
    target_.Change_Working_Directory(path);
  }
  bool Error_Stream_Is_Terminal() override { return target_.Error_Stream_Is_Terminal(); }
  TimePoint Now() override { return target_.Now(); }
  LocalTime Local_Time(std::time_t when) override { return target_.Local_Time(when); }
  std::string Short_Date_Text(std::time_t when) override { return target_.Short_Date_Text(when); }
  std::string Long_Time_Text(std::time_t when) override { return target_.Long_Time_Text(when); }
  std::string Code_Page_Text(std::string_view text) override {
    return target_.Code_Page_Text(text);
  }
  std::unique_ptr<DirectoryWatch> Watch_Directory(const std::string& directory,
                                                  const std::string& name) override {
    return target_.Watch_Directory(directory, name);
  }
  void Random_Bytes(void* data, std::size_t size) override { target_.Random_Bytes(data, size); }

 private:
  Env& target_;
};

// A change of a directory's names (a rename, creation or removal) that was made but may not
// outlast a power cut: the sync of the directory after it failed.
class NotSyncedError : public IoError {
 public:
  using IoError::IoError;
};

// Syncs the directory that holds `path` after a name there changed. Throws NotSyncedError.
void Sync_Directory_Of(Env& env, const std::string& path);

// Makes the directory `path` when it is missing, and syncs the directory above it then.
void Make_Directory_Durably(Env& env, const std::string& path);

// Creates the file `path` empty, a file of the program's own: one left there by a crash is
// removed first. Throws IoError.
std::unique_ptr<File> Create_Afresh(Env& env, const std::string& path);

// Removes `path`, passing over a failure: the clean-up after another failure.
void Remove_Quietly(Env& env, const std::string& path);

// How Write_File_Atomically writes.
struct AtomicWrite {
  // The temporary's name, a file of the program's own: one left by a crash is replaced. Empty:
  // the first free of "<path>.new", "<path>.new2", ..., never a file that exists.
  std::string temporary{};
  // Gives the new file the owner and group, or the permission bits, of the file it replaces.
  bool keep_owner = false;
  bool keep_mode = false;
  std::optional<std::uint32_t> mode{};  // the new file's permission bits, over those kept
  // Runs when the new file is whole, just before it takes the place of the old one; an Error it
  // throws leaves the old file and no temporary.
  std::function<void()> before_rename{};
  // Synced: once the call returns, the new file and its name outlast a power cut. Derived data,
  // which is made again anyway, skips both syncs.
  bool durable = true;
};

// Replaces the file `path` (or creates it) with `bytes`, so that a reader, a crash or a power
// cut finds the old file or the new one, whole: a fresh temporary beside it is written, synced
// and renamed over it, then the directory is synced. Throws IoError, after removing the
// temporary, when the old file is left; NotSyncedError when the new file took its place but
// the directory's sync failed.
void Write_File_Atomically(Env& env, const std::string& path, std::string_view bytes,
                           const AtomicWrite& how = {});

// An array of `count` items left unset, for a pass that fills it whole, mapped at once
// (Env::Map_Large_Buffer).
template <typename Item>
std::unique_ptr<Item[]> New_Mapped_Array(Env& env, std::size_t count) {
  std::unique_ptr<Item[]> items = std::make_unique_for_overwrite<Item[]>(count);
  env.Map_Large_Buffer(items.get(), count * sizeof(Item));
  return items;
}

// Reads a whole file into `content`; false when the file does not exist.
bool Read_Whole_File(Env& env, const std::string& path, std::string& content);

// "YYYY-MM-DD HH:MM:SS" in local time, whatever the regional formats: when a game was
// recorded or a backup taken.
std::string Local_Time_Text(Env& env, std::time_t when);
// "YYYYMMDD-HHMMSS" in local time: the stamp in the names of claimed and kept-aside logs.
std::string Time_Stamp_Text(Env& env, std::time_t when);

}  // namespace tallyhawk
