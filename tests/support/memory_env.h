// MemoryEnv: an Env kept entirely in memory, so that the cores run in tests without a real
// directory, and can be made to fail at any step.
//
// Files (bytes, permission bits, owner, group, modification time to the nanosecond, number of
// hard links), directories and symbolic links live in one tree under "/"; paths use "/" and
// resolve against the working directory ("/work" at first, created empty). The process is an
// ordinary user (owner 1000, group 1000): the permission bits are obeyed as a POSIX system obeys
// them, so a file without write bits cannot be opened for writing ("Cannot open \"<path>\":
// Permission denied") and a directory without them takes no new, renamed or removed names.
//
// The clock stands still at 2026-12-16 12:00:00 UTC until a test sets or advances it; a
// DirectoryWatch::Wait that finds no change lets its timeout pass on this clock. Local time is
// UTC; the short date text is "MM/DD/YY" and the long time text "HH:MM:SS". Open_Writers answers
// kSome while a File of this Env is open for writing, unless a test set the answer for the path.
// Lock_File locks within this process only; a second lock of a locked file is an error.
//
// Fault injection: every operation (open, read, write, flush, chmod, chown, rename of either
// kind, remove, mkdir, list, lock) is a step, counted from the last Fail_At or Restart. The step
// numbered `fail_at` (from 1) does not happen and throws instead: an IoError worded as the system
// words a failing disk ("Cannot write \"stats.log\": Input/output error"), or a SimulatedCrash,
// which no code of the project catches. After a crash the process is dead: every further step
// throws SimulatedCrash again and changes nothing, until Restart starts the next process on the
// files as the crash left them: whatever was written is there, and the crashed action's locks
// and files were let go as its stack unwound. A power cut (after LevelDB's fault injection
// test) stops the process as a crash does and also loses what the disk had not been told to
// keep: the bytes written to a file since its last File::Sync are lost, kept or torn (the first
// part of the new bytes over the old ones), and the names created, renamed or removed in a
// directory since its last Sync_Directory are undone or kept, as the PowerLoss says (each
// directory is synced on its own, so some may keep theirs while others lose them). What the
// tests set up with Write_File and the like counts as synced. List gives the names of a
// directory in descending order, so that code that needs an order must sort them itself.
// A directory's stamp moves with every name created, removed or renamed in it, by the Env's
// calls and the set-up calls alike (a change made by hand); a file written in place moves none.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/latin1.h"
#include "env/env.h"

namespace tallyhawk::testing {

struct SimulatedCrash {
  int step;
};

// What a power cut does to the bytes written since a file's last sync.
enum class UnsyncedData { kLost, kKept, kTorn };
// What it does to the changes of a directory's names since its last sync.
enum class UnsyncedNames {
  kUndone,
  kKept,
  kUndoneElsewhere,    // kept in the working directory, undone in every other directory
  kKeptInLastChanged,  // kept in the directory whose names changed last, undone in every other
};
struct PowerLoss {
  UnsyncedData data = UnsyncedData::kLost;
  UnsyncedNames names = UnsyncedNames::kUndone;
};

class MemoryEnv final : public Env {
 public:
  enum class Fault { kIoError, kCrash, kPowerCut };

  MemoryEnv();
  ~MemoryEnv() override;
  MemoryEnv(const MemoryEnv&) = delete;
  MemoryEnv& operator=(const MemoryEnv&) = delete;

  // Counts steps from zero again; the step numbered `fail_at` fails with `fault` (0: none),
  // a power cut losing what `loss` says.
  void Fail_At(int fail_at, Fault fault = Fault::kCrash, PowerLoss loss = {});
  // Cuts the power now, between steps: the process is dead until Restart.
  void Cut_Power(PowerLoss loss);
  // What was written and named so far counts as synced: a set-up made through the Env's calls.
  void Sync_Everything() { Lose_Unsynced({UnsyncedData::kKept, UnsyncedNames::kKept}); }
  // Starts the next process after a crash or a failure: no fault armed, steps counted from zero.
  void Restart() { Fail_At(0); }
  int steps() const { return steps_; }
  // Every step so far, as "open PATH", "rename FROM TO", "remove PATH", "write", ...
  const std::vector<std::string>& step_log() const { return step_log_; }

  // What a test sets up and looks at, outside the steps. Paths as for the Env's calls.
  // Writes a whole file, creating or emptying it, and the directories above it.
  void Write_File(const std::string& path, const std::string& content);
  // The whole content of a file; empty when there is none.
  std::string Read_File(const std::string& path);
  bool Exists(const std::string& path) { return Inspect(path).kind != EntryKind::kMissing; }
  // Creates a directory and those above it.
  void Make_Directories(const std::string& path);
  void Make_Symlink(const std::string& target, const std::string& path);
  void Make_Hard_Link(const std::string& existing, const std::string& path);
  // Removes a file, a link or a directory with everything in it.
  void Remove_All(const std::string& path);
  void Set_Mode(const std::string& path, std::uint32_t mode);
  void Set_Modified(const std::string& path, TimePoint when);
  // What Open_Writers answers for `path` from now on, whatever is open.
  void Set_Writers(const std::string& path, Writers writers);
  void Set_Now(TimePoint now) { now_ = now; }
  void Advance(TimePoint::duration by) { now_ += by; }
  // The names under `directory`, sorted, each with its path from there ("game/RSResults0.log");
  // directories are listed too.
  std::vector<std::string> Tree(const std::string& directory);

  std::unique_ptr<File> Open(const std::string& path, OpenMode mode) override;
  bool Remove(const std::string& path) override;
  void Rename(const std::string& from, const std::string& to) override;
  RenameOutcome Rename_No_Replace(const std::string& from, const std::string& to) override;
  EntryInfo Inspect(const std::string& path) override;
  void Make_Directory(const std::string& path) override;
  void Sync_Directory(const std::string& directory) override;
  void Sync_Files(const std::vector<std::string>& paths) override;
  std::vector<std::string> List(const std::string& directory) override;
  std::optional<DirectoryStamp> Directory_Stamp(const std::string& directory) override;
  Writers Open_Writers(const std::string& path) override;
  std::unique_ptr<Lock> Lock_File(const std::string& path) override;
  std::string Join_Path(std::string_view directory, std::string_view name) override;
  std::string Beside(std::string_view path, std::string_view name) override;
  std::string Full_Path(const std::string& path) override;
  std::string Working_Directory() override { return working_directory_; }
  void Change_Working_Directory(const std::string& path) override;
  TimePoint Now() override { return now_; }
  LocalTime Local_Time(std::time_t when) override;
  std::string Short_Date_Text(std::time_t when) override;
  std::string Long_Time_Text(std::time_t when) override;
  // The code page of the memory system is Latin-1.
  std::string Code_Page_Text(std::string_view text) override { return Latin1_To_Utf8(text); }
  bool Error_Stream_Is_Terminal() override { return false; }
  std::unique_ptr<DirectoryWatch> Watch_Directory(const std::string& directory,
                                                  const std::string& name) override;
  // Not random: a sequence that every Env of the test process continues, so that no two draws
  // are alike and a test's draws are the same from run to run.
  void Random_Bytes(void* data, std::size_t size) override;

  static constexpr std::uint32_t kUser = 1000;
  static constexpr std::uint32_t kGroup = 1000;

 private:
  // A file's or directory's content and attributes, shared by its hard links and open files.
  struct Data {
    std::string bytes;
    std::uint32_t mode = 0644;
    std::uint32_t owner = kUser;
    std::uint32_t group = kGroup;
    TimePoint modified;
    std::uint64_t links = 1;
    int writers = 0;        // open Files that may write
    bool unsynced = false;  // written since the last sync, which left `synced`
    std::string synced;
  };
  struct Node {
    EntryKind kind = EntryKind::kRegular;
    std::shared_ptr<Data> data;
    std::string target;  // of a symbolic link
  };
  class MemoryFile;
  class MemoryLock;
  class MemoryWatch;

  // Rename without its step: `from` takes the place of `to`, whatever is there.
  void Move(const std::string& from, const std::string& to);
  // Counts a step; throws when it is the one to fail, or when the process has crashed.
  void Step(const std::string& what, const std::string& failing_text, const std::string& path);
  // `path` absolute and without "." or ".."; symbolic links followed in the directories on
  // the way, and in the last component too when `follow_last`.
  std::string Resolve(const std::string& path, bool follow_last = false) const;
  Node* Find(const std::string& resolved);
  // The directory that would hold `resolved`; throws the IoError "<what> \"<path>\": <cause>"
  // when it is missing or takes no changes.
  Node& Parent_For_Change(const std::string& resolved, const std::string& what,
                          const std::string& path);
  bool May(const Node& node, std::uint32_t access) const;
  // Tells the watches that `resolved` was created, written or renamed in.
  void Changed(const std::string& resolved);
  Node& New_Node(const std::string& resolved, EntryKind kind, std::uint32_t mode);
  // Before bytes of `data` change: keeps what its last sync left, unless kept already.
  static void Unsynced(Data& data);
  // Before the names of the directory `resolved` change: keeps what its last sync left.
  void Names_Change(const std::string& resolved);
  // After the names of the directory `resolved` changed: moves its stamp.
  void Move_Stamp(const std::string& resolved) { names_stamps_[resolved] = ++names_changes_; }
  // The entries directly in the directory `resolved`, by name.
  std::map<std::string, Node> Children(const std::string& resolved) const;
  void Lose_Unsynced(PowerLoss loss);

  std::map<std::string, Node> nodes_;  // by resolved path; "/" is the root
  std::string working_directory_ = "/work";
  TimePoint now_;
  std::map<std::string, Writers> writers_;
  std::set<std::string> locked_;
  std::vector<MemoryWatch*> watches_;
  bool has_symlinks_ = false;  // none: paths resolve without looking at the tree
  int fail_at_ = 0;
  Fault fault_ = Fault::kCrash;
  PowerLoss loss_;
  // The entries of each directory changed since its last sync, as that sync left them.
  std::map<std::string, std::map<std::string, Node>> synced_names_;
  std::string last_names_changed_;                     // the directory whose names changed last
  std::map<std::string, std::uint64_t> names_stamps_;  // by directory
  std::uint64_t names_changes_ = 0;
  bool crashed_ = false;
  int steps_ = 0;
  std::vector<std::string> step_log_;
};

}  // namespace tallyhawk::testing
