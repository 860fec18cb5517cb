/*
 * Simulates a file system in memory, with links, permissions, locks, watches, a clock and failures
 * on demand. Paths go through Resolve to an absolute form that keys the sorted map nodes_; a Node
 * points to shared Data, so hard links and open files see the same bytes. Counted operations call
 * Step before they change anything. Changes to bytes or names first save the last flushed state,
 * through Unsynced and Names_Change, and Lose_Unsynced goes back to it when the power is cut. The
 * helpers that set up a test's tree bypass steps and permissions.
 */
#include "tests/support/memory_env.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "base/error.h"

namespace tallyhawk::testing {
namespace {

constexpr std::uint32_t kReadAccess = 4;
constexpr std::uint32_t kWriteAccess = 2;
constexpr int kMostLinksFollowed = 40;

// The IoError of a failing call, worded as the system words it.
IoError Failure(const std::string& what, const std::string& path, const std::string& cause) {
  return IoError(what + " \"" + path + "\": " + cause, cause);
}

// Expects an absolute path from Resolve: "/a/b" gives "/a", and both "/a" and "/" give "/".
std::string Parent_Of(const std::string& resolved) {
  const std::size_t slash = resolved.rfind('/');
  return slash == 0 ? "/" : resolved.substr(0, slash);
}

// The root already ends in a slash, and a key such as "//name" would never be found in nodes_.
std::string Child_Of(const std::string& directory, const std::string& name) {
  return directory == "/" ? "/" + name : directory + "/" + name;
}

// Whether `path` is `directory` itself or lies under it.
bool Is_Under(const std::string& path, const std::string& directory) {
  if (directory == "/") return true;
  // The slash after the prefix matters: "/ab" starts with "/a" but does not lie under it.
  return path == directory || (path.starts_with(directory) && path[directory.size()] == '/');
}

// Empty parts are dropped, so "/a//b/" gives "a" and "b", and both "" and "/" give nothing.
std::vector<std::string> Components(const std::string& path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t slash = std::min(path.find('/', start), path.size());
    if (slash > start) parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

// What a power cut leaves of a write from `old` to `fresh`: the first half of the changed
// part written, the rest as it was.
std::string Torn(const std::string& old, const std::string& fresh) {
  std::size_t same = 0;
  while (same < old.size() && same < fresh.size() && old[same] == fresh[same]) ++same;
  // Rounds the half up. With "abcdef" changed to "abXYZW", 2 characters agree, the cut is 2 + (4 +
  // 1) / 2 = 4, and the result is "abXYef". If the new content is empty, the old content comes
  // back whole.
  const std::size_t cut = same + (std::max(old.size(), fresh.size()) - same + 1) / 2;
  std::string torn = fresh.substr(0, std::min(cut, fresh.size()));
  if (old.size() > torn.size()) torn += old.substr(torn.size());
  return torn;
}

}  // namespace

// Works on the shared Data and not on the name, so the handle stays usable after its file is
// renamed, removed or replaced. The MemoryEnv is held by reference and must outlive the file.
class MemoryEnv::MemoryFile final : public File {
 public:
  MemoryFile(MemoryEnv& env, std::shared_ptr<Data> data, std::string path, std::string resolved,
             bool writable)
      : env_(env),
        data_(std::move(data)),
        path_(std::move(path)),
        resolved_(std::move(resolved)),
        writable_(writable) {
    // Counted in Data, so Open_Writers sees a writer that came through another hard link. The
    // destructor takes back exactly what was added here.
    if (writable_) ++data_->writers;
  }
  ~MemoryFile() override {
    if (writable_) --data_->writers;
  }

  std::uint64_t Size() override { return data_->bytes.size(); }

  std::size_t Read_At(std::uint64_t offset, void* data, std::size_t size) override {
    env_.Step("read", "Cannot read", path_);
    // Reading at or past the end gives 0, which also keeps the subtraction below from wrapping.
    // With 10 bytes, reading 4 at offset 8 gives 2.
    if (offset >= data_->bytes.size()) return 0;
    const std::size_t done =
        std::min<std::size_t>(size, data_->bytes.size() - static_cast<std::size_t>(offset));
    std::memcpy(data, data_->bytes.data() + offset, done);
    return done;
  }

  void Write_At(std::uint64_t offset, const void* data, std::size_t size) override {
    env_.Step("write", "Cannot write", path_);
    if (!writable_) throw Failure("Cannot write", path_, "Bad file descriptor");
    // Must come before the resize and the copy, since it saves the bytes as they were at the last
    // flush.
    Unsynced(*data_);
    const std::size_t end = static_cast<std::size_t>(offset) + size;
    // A write past the end fills the gap with zero bytes: "ab" with one byte written at offset 4
    // becomes 5 bytes long.
    if (data_->bytes.size() < end) data_->bytes.resize(end);
    // memcpy may not be given a null pointer even for zero bytes, so an empty write skips it.
    if (size > 0) std::memcpy(data_->bytes.data() + offset, data, size);
    data_->modified = env_.now_;
    env_.Changed(resolved_);
  }

  // Makes only the content durable. The name of a new file can still be lost until Sync_Directory
  // is called for its directory.
  void Sync() override {
    env_.Step("flush", "Cannot flush", path_);
    data_->unsynced = false;
    data_->synced.clear();
  }

  void Set_Mode(std::uint32_t mode) override {
    env_.Step("chmod", "Cannot set the permissions of", path_);
    if (data_->owner != kUser) {
      throw Failure("Cannot set the permissions of", path_, "Operation not permitted");
    }
    data_->mode = mode & 07777;
  }

  // An ordinary user keeps the owner and may give a file only his own group.
  void Set_Owner(std::uint32_t owner, std::uint32_t group) override {
    env_.Step("chown", "Cannot set the owner of", path_);
    if (owner != data_->owner || (group != data_->group && group != kGroup)) {
      throw Failure("Cannot set the owner of", path_, "Operation not permitted");
    }
    data_->group = group;
  }

 private:
  MemoryEnv& env_;
  std::shared_ptr<Data> data_;
  std::string path_;
  std::string resolved_;
  bool writable_;
};

class MemoryEnv::MemoryLock final : public Lock {
 public:
  MemoryLock(MemoryEnv& env, std::string key) : env_(env), key_(std::move(key)) {}
  // Also runs while a SimulatedCrash unwinds the stack, so the lock is gone afterwards, as when a
  // process dies.
  ~MemoryLock() override { env_.locked_.erase(key_); }

 private:
  MemoryEnv& env_;
  std::string key_;
};

// Registers its own address in watches_ and removes it on destruction, so it must not outlive the
// MemoryEnv.
class MemoryEnv::MemoryWatch final : public DirectoryWatch {
 public:
  MemoryWatch(MemoryEnv& env, std::string watched) : env_(env), watched_(std::move(watched)) {
    env_.watches_.push_back(this);
  }
  ~MemoryWatch() override { std::erase(env_.watches_, this); }

  // Never blocks. Several changes since the last call are reported as one; without a change the
  // simulated clock moves on by the timeout, so Wait(500) returns false at once with now_ half a
  // second later.
  bool Wait(int timeout_ms) override {
    if (changed_) {
      changed_ = false;
      return true;
    }
    env_.now_ += std::chrono::milliseconds(timeout_ms);
    return false;
  }
  std::intptr_t Wait_Handle() const override { return kNoWaitHandle; }

  const std::string& watched() const { return watched_; }
  void Change() { changed_ = true; }

 private:
  MemoryEnv& env_;
  std::string watched_;
  bool changed_ = false;
};

MemoryEnv::MemoryEnv()
    : now_(std::chrono::sys_days(std::chrono::year{2026} / 12 / 16) + std::chrono::hours(12)) {
  // Components never yields the root, so Make_Directories could not create it. Mode 0755 gives the
  // write bit to the owner alone, here user 0.
  New_Node("/", EntryKind::kDirectory, 0755).data->owner = 0;
  Make_Directories(working_directory_);
}

MemoryEnv::~MemoryEnv() = default;

// Restarts the count and lifts an earlier crash while the tree stays as it is, so a test can crash
// an action and then run the recovery on what was left. With fail_at 0 no step fails, because the
// count is at least 1 when it is compared.
void MemoryEnv::Fail_At(int fail_at, Fault fault, PowerLoss loss) {
  fail_at_ = fail_at;
  fault_ = fault;
  loss_ = loss;
  crashed_ = false;
  steps_ = 0;
  step_log_.clear();
}

void MemoryEnv::Step(const std::string& what, const std::string& failing_text,
                     const std::string& path) {
  // After a crash each further step throws too, without being counted, so cleanup code that still
  // runs cannot reach the tree through a counted operation.
  if (crashed_) throw SimulatedCrash{steps_};
  ++steps_;
  step_log_.push_back(what);
  // An injected IoError strikes one step only; with fail_at 3, step 4 works again. The crash kinds
  // set crashed_ and last until Fail_At.
  if (steps_ != fail_at_) return;
  if (fault_ == Fault::kIoError) throw Failure(failing_text, path, "Input/output error");
  crashed_ = true;
  if (fault_ == Fault::kPowerCut) Lose_Unsynced(loss_);
  throw SimulatedCrash{steps_};
}

// Cuts the power between two steps: nothing is thrown here, but the next step throws
// SimulatedCrash.
void MemoryEnv::Cut_Power(PowerLoss loss) {
  crashed_ = true;
  Lose_Unsynced(loss);
}

void MemoryEnv::Unsynced(Data& data) {
  // Only the first change after a flush saves the bytes. If "a" was flushed and "b" and then "c"
  // are written, a power cut must return to "a", not to "b".
  if (data.unsynced) return;
  data.unsynced = true;
  data.synced = data.bytes;
}

// Does for a directory's entries what Unsynced does for bytes, and must likewise be called before
// the change. The saved entries stay until Sync_Directory, while last_names_changed_ follows each
// call.
void MemoryEnv::Names_Change(const std::string& resolved) {
  if (!synced_names_.contains(resolved)) synced_names_[resolved] = Children(resolved);
  last_names_changed_ = resolved;
}

std::map<std::string, MemoryEnv::Node> MemoryEnv::Children(const std::string& resolved) const {
  // The trailing slash keeps out siblings such as "/a-b" when the children of "/a" are wanted.
  const std::string prefix = resolved == "/" ? "/" : resolved + "/";
  std::map<std::string, Node> children;
  for (auto entry = nodes_.lower_bound(prefix);
       entry != nodes_.end() && entry->first.starts_with(prefix); ++entry) {
    const std::string name = entry->first.substr(prefix.size());
    // An empty name is the root meeting its own prefix; a slash in the name marks an entry from a
    // deeper level.
    if (!name.empty() && name.find('/') == std::string::npos) children[name] = entry->second;
  }
  return children;
}

// Names are put back before bytes, because a name restored here can bring back Data that itself
// has unflushed bytes to lose. Sync_Directory and the file flushes remove the saved state, so what
// they covered is left alone.
void MemoryEnv::Lose_Unsynced(PowerLoss loss) {
  if (loss.names != UnsyncedNames::kKept) {
    // Parents first: a directory whose own name was undone takes its entries with it.
    for (const auto& [directory, synced] : synced_names_) {
      // The directory itself may have vanished when an earlier round undid its name.
      if (Find(directory) == nullptr) continue;
      if (loss.names == UnsyncedNames::kUndoneElsewhere && directory == working_directory_)
        continue;
      if (loss.names == UnsyncedNames::kKeptInLastChanged && directory == last_names_changed_)
        continue;
      // Children returns a copy, which allows nodes_ to be changed inside the loop.
      for (const auto& [name, node] : Children(directory)) {
        if (synced.contains(name)) continue;
        const std::string path = Child_Of(directory, name);
        std::erase_if(nodes_, [&](const auto& entry) { return Is_Under(entry.first, path); });
      }
      // Restores removed names and those that a rename replaced or moved away, each with the Data
      // it had.
      for (const auto& [name, node] : synced) nodes_[Child_Of(directory, name)] = node;
      Move_Stamp(directory);
    }
    // Undone removals, renames and creations leave the link counts out of date, so they are
    // counted afresh from the names that now exist.
    std::map<const Data*, std::uint64_t> names;
    for (const auto& [path, node] : nodes_) ++names[node.data.get()];
    for (const auto& [path, node] : nodes_) node.data->links = names[node.data.get()];
  }
  synced_names_.clear();
  for (const auto& [path, node] : nodes_) {
    Data& data = *node.data;
    if (!data.unsynced) continue;
    if (loss.data == UnsyncedData::kLost) data.bytes = data.synced;
    if (loss.data == UnsyncedData::kTorn) data.bytes = Torn(data.synced, data.bytes);
    // Clearing the flag also keeps a file with two names from being torn a second time when the
    // loop meets its other name.
    data.unsynced = false;
    data.synced.clear();
  }
}

// Works on text and needs no existing entry, so it also serves names about to be created. In the
// working directory "/w", "a/../b" gives "/w/b". A link before the last component is followed in
// any case, a link at the end only with follow_last.
std::string MemoryEnv::Resolve(const std::string& path, bool follow_last) const {
  std::vector<std::string> left =
      Components(path.starts_with('/') ? path : working_directory_ + "/" + path);
  std::reverse(left.begin(), left.end());  // the next component last
  std::string resolved;                    // "" for the root, else "/a/b"
  int links_followed = 0;
  while (!left.empty()) {
    const std::string part = std::move(left.back());
    left.pop_back();
    if (part == ".") continue;
    if (part == "..") {
      // Links are already replaced at this point, so ".." leads to the parent of the link's
      // target. At the root it has no effect.
      if (!resolved.empty()) resolved.resize(resolved.rfind('/'));
      continue;
    }
    const std::size_t before = resolved.size();
    resolved.append("/").append(part);
    // Without symlinks in the tree, the lookup for each component is skipped.
    if (!has_symlinks_ || (left.empty() && !follow_last)) continue;
    const auto node = nodes_.find(resolved);
    if (node == nodes_.end() || node->second.kind != EntryKind::kSymlink) continue;
    // Ends a cycle of links: from the 41st on, a link is kept as an ordinary component, and the
    // path then names the link or something below it.
    if (++links_followed > kMostLinksFollowed) continue;
    // An absolute target starts again from the root, a relative one from the directory that holds
    // the link. The target's components are then stacked in reverse, so that they come next.
    resolved.resize(node->second.target.starts_with('/') ? 0 : before);
    const std::vector<std::string> target = Components(node->second.target);
    left.insert(left.end(), target.rbegin(), target.rend());
  }
  return resolved.empty() ? "/" : resolved;
}

MemoryEnv::Node* MemoryEnv::Find(const std::string& resolved) {
  const auto node = nodes_.find(resolved);
  return node == nodes_.end() ? nullptr : &node->second;
}

// The checks shared by operations that add or take away a name: the parent must exist, be a
// directory and be writable. The mode of the entry itself plays no part.
MemoryEnv::Node& MemoryEnv::Parent_For_Change(const std::string& resolved, const std::string& what,
                                              const std::string& path) {
  Node* parent = Find(Parent_Of(resolved));
  if (parent == nullptr) throw Failure(what, path, "No such file or directory");
  if (parent->kind != EntryKind::kDirectory) throw Failure(what, path, "Not a directory");
  if (!May(*parent, kWriteAccess)) throw Failure(what, path, "Permission denied");
  return *parent;
}

// Just one class of bits decides, the first that fits. With mode 0754 the owner gets 7, a member
// of the group 5 and others 4; an owner without a bit is refused even if others have it. All bits
// of the access asked for must be set.
bool MemoryEnv::May(const Node& node, std::uint32_t access) const {
  std::uint32_t bits = node.data->mode;
  if (node.data->owner == kUser) {
    bits >>= 6;
  } else if (node.data->group == kGroup) {
    bits >>= 3;
  }
  return (bits & access) == access;
}

void MemoryEnv::Changed(const std::string& resolved) {
  for (MemoryWatch* watch : watches_) {
    if (watch->watched() == resolved) watch->Change();
  }
}

// Checks nothing and replaces whatever the name held with fresh, empty Data. Operations that a
// power cut may undo must call Names_Change beforehand.
MemoryEnv::Node& MemoryEnv::New_Node(const std::string& resolved, EntryKind kind,
                                     std::uint32_t mode) {
  Move_Stamp(Parent_Of(resolved));
  if (kind == EntryKind::kDirectory) Move_Stamp(resolved);
  Node& node = nodes_[resolved];
  node.kind = kind;
  node.data = std::make_shared<Data>();
  node.data->mode = mode;
  node.data->modified = now_;
  return node;
}

// Sets up a file without a step, a permission check or a record for a power cut, and creates
// missing directories on the way.
void MemoryEnv::Write_File(const std::string& path, const std::string& content) {
  const std::string resolved = Resolve(path);
  Make_Directories(Parent_Of(resolved));
  Node* node = Find(resolved);
  if (node == nullptr) node = &New_Node(resolved, EntryKind::kRegular, 0644);
  if (node->kind != EntryKind::kRegular) throw std::logic_error(path + " is no regular file");
  node->data->bytes = content;
  node->data->modified = now_;
  Changed(resolved);
}

// A missing file and an empty one both give "".
std::string MemoryEnv::Read_File(const std::string& path) {
  const Node* node = Find(Resolve(path, true));
  return node != nullptr && node->kind == EntryKind::kRegular ? node->data->bytes : "";
}

void MemoryEnv::Make_Directories(const std::string& path) {
  std::string here;
  for (const std::string& part : Components(Resolve(path))) {
    here += "/" + part;
    if (Find(here) == nullptr) New_Node(here, EntryKind::kDirectory, 0755);
  }
}

void MemoryEnv::Make_Symlink(const std::string& target, const std::string& path) {
  has_symlinks_ = true;
  New_Node(Resolve(path), EntryKind::kSymlink, 0777).target = target;
}

void MemoryEnv::Make_Hard_Link(const std::string& existing, const std::string& path) {
  Node* node = Find(Resolve(existing));
  if (node == nullptr || node->kind != EntryKind::kRegular) {
    throw std::logic_error(existing + " is no regular file");
  }
  // The copied Node points to the same Data, so bytes, mode and times are shared by both names and
  // the link count is raised for both.
  const Node link = *node;
  ++link.data->links;
  nodes_[Resolve(path)] = link;
  Move_Stamp(Parent_Of(Resolve(path)));
}

void MemoryEnv::Remove_All(const std::string& path) {
  const std::string resolved = Resolve(path);
  std::erase_if(nodes_, [&](const auto& entry) {
    // The root stays even when "/" is passed; everything below it then goes.
    if (entry.first == "/" || !Is_Under(entry.first, resolved)) return false;
    --entry.second.data->links;
    return true;
  });
  Move_Stamp(Parent_Of(resolved));
}

void MemoryEnv::Set_Mode(const std::string& path, std::uint32_t mode) {
  Node* node = Find(Resolve(path));
  if (node == nullptr) throw std::logic_error(path + " does not exist");
  node->data->mode = mode & 07777;
}

void MemoryEnv::Set_Modified(const std::string& path, TimePoint when) {
  Node* node = Find(Resolve(path));
  if (node == nullptr) throw std::logic_error(path + " does not exist");
  node->data->modified = when;
}

void MemoryEnv::Set_Writers(const std::string& path, Writers writers) {
  writers_[Resolve(path)] = writers;
}

// Names come relative to the directory and from all levels, in the order of the map: "/a/b/c"
// under "/a" is listed as "b/c".
std::vector<std::string> MemoryEnv::Tree(const std::string& directory) {
  const std::string resolved = Resolve(directory, true);
  const std::size_t skip = resolved == "/" ? 1 : resolved.size() + 1;
  std::vector<std::string> names;
  for (const auto& [path, node] : nodes_) {
    if (path != resolved && Is_Under(path, resolved)) names.push_back(path.substr(skip));
  }
  return names;
}

// Null tells the caller about two expected cases: a missing file for the modes that do not create
// one, and an existing entry for kCreateNew. Other obstacles throw.
std::unique_ptr<File> MemoryEnv::Open(const std::string& path, OpenMode mode) {
  Step("open " + path, "Cannot open", path);
  const std::string resolved = Resolve(path);
  Node* node = Find(resolved);
  if (node == nullptr) {
    if (mode == OpenMode::kRead || mode == OpenMode::kReadWrite) return nullptr;
    Parent_For_Change(resolved, "Cannot open", path);
    // Saves the entries before the new name is among them; a power cut can then take the file away
    // again.
    Names_Change(Parent_Of(resolved));
    node = &New_Node(resolved, EntryKind::kRegular, 0644);
    Changed(resolved);
    return std::make_unique<MemoryFile>(*this, node->data, path, resolved, true);
  }
  if (mode == OpenMode::kCreateNew) return nullptr;
  const bool writes = mode != OpenMode::kRead;
  if (node->kind == EntryKind::kSymlink) {
    throw Failure("Cannot open", path, "Too many levels of symbolic links");
  }
  if (node->kind == EntryKind::kDirectory && writes) {
    throw Failure("Cannot open", path, "Is a directory");
  }
  if (!May(*node, writes ? kReadAccess | kWriteAccess : kReadAccess)) {
    throw Failure("Cannot open", path, "Permission denied");
  }
  if (node->kind != EntryKind::kRegular) {
    throw IoError("Cannot open \"" + path + "\": not a regular file");
  }
  if (mode == OpenMode::kCreateTruncate) {
    // Must precede clear, or the content from before the truncation could not come back after a
    // power cut.
    Unsynced(*node->data);
    node->data->bytes.clear();
    node->data->modified = now_;
    Changed(resolved);
  }
  return std::make_unique<MemoryFile>(*this, node->data, path, resolved, writes);
}

// Reports a missing entry, a directory or an unwritable parent as false instead of throwing. Only
// the name goes: open handles and other hard links keep the Data alive.
bool MemoryEnv::Remove(const std::string& path) {
  Step("remove " + path, "Cannot remove", path);
  const std::string resolved = Resolve(path);
  const auto node = nodes_.find(resolved);
  if (node == nodes_.end() || node->second.kind == EntryKind::kDirectory) return false;
  if (!May(*Find(Parent_Of(resolved)), kWriteAccess)) return false;
  Names_Change(Parent_Of(resolved));
  --node->second.data->links;
  nodes_.erase(node);
  Move_Stamp(Parent_Of(resolved));
  return true;
}

void MemoryEnv::Rename(const std::string& from, const std::string& to) {
  Step("rename " + from + " " + to, "Cannot rename", from);
  Move(from, to);
}

// Looks at the source first, so a missing source is reported even if the target exists. Renaming a
// file to its own name gives kNameTaken.
RenameOutcome MemoryEnv::Rename_No_Replace(const std::string& from, const std::string& to) {
  Step("rename-no-replace " + from + " " + to, "Cannot rename", from);
  if (Find(Resolve(from)) == nullptr) return RenameOutcome::kSourceMissing;
  if (Find(Resolve(to)) != nullptr) return RenameOutcome::kNameTaken;
  Move(from, to);
  return RenameOutcome::kRenamed;
}

// Does the work of both renames without a step of its own, since its callers have already counted
// one.
void MemoryEnv::Move(const std::string& from, const std::string& to) {
  const std::string source = Resolve(from);
  const std::string target = Resolve(to);
  Node* moved = Find(source);
  if (moved == nullptr) throw Failure("Cannot rename", from, "No such file or directory");
  Parent_For_Change(source, "Cannot rename", from);
  Parent_For_Change(target, "Cannot rename", from);
  if (source == target) return;
  // Both directories lose or gain a name, and each is flushed on its own, so after a power cut one
  // side can be kept while the other is undone.
  Names_Change(Parent_Of(source));
  Names_Change(Parent_Of(target));
  const bool moves_directory = moved->kind == EntryKind::kDirectory;
  // A directory moved below itself would no longer be reachable from the root.
  if (moves_directory && Is_Under(target, source)) {
    throw Failure("Cannot rename", from, "Invalid argument");
  }
  // A file may replace a file, and a directory an empty directory; the replaced Data loses a link
  // but lives on in open handles.
  if (const Node* replaced = Find(target)) {
    const bool replaces_directory = replaced->kind == EntryKind::kDirectory;
    if (replaces_directory && !moves_directory)
      throw Failure("Cannot rename", from, "Is a directory");
    if (!replaces_directory && moves_directory)
      throw Failure("Cannot rename", from, "Not a directory");
    if (replaces_directory && !Tree(target).empty()) {
      throw Failure("Cannot rename", from, "Directory not empty");
    }
    --replaced->data->links;
    nodes_.erase(target);
  }
  std::vector<std::pair<std::string, Node>> entries;
  for (auto entry = nodes_.begin(); entry != nodes_.end();) {
    if (Is_Under(entry->first, source)) {
      // Entries under a directory are stored by full path, so each needs a new key: renaming "/a"
      // to "/b" turns "/a/x" into "/b/x". For the moved entry itself the rest is empty.
      entries.emplace_back(target + entry->first.substr(source.size()), std::move(entry->second));
      entry = nodes_.erase(entry);
    } else {
      ++entry;
    }
  }
  for (auto& [path, node] : entries) {
    if (node.kind == EntryKind::kDirectory) Move_Stamp(path);
    nodes_[path] = std::move(node);
  }
  Move_Stamp(Parent_Of(source));
  Move_Stamp(Parent_Of(target));
  Changed(target);
}

// Takes no step, so a test can look at the tree after a crash. A directory is given 2 links
// whatever it contains, and only regular files have a size.
EntryInfo MemoryEnv::Inspect(const std::string& path) {
  const Node* node = Find(Resolve(path));
  if (node == nullptr) return {};
  const Data& data = *node->data;
  return {node->kind,
          data.modified,
          data.mode,
          data.owner,
          data.group,
          node->kind == EntryKind::kDirectory ? 2 : data.links,
          node->kind == EntryKind::kRegular ? data.bytes.size() : 0};
}

// Creates a single level and throws if the parent is missing. An existing directory is accepted,
// but the step counts all the same.
void MemoryEnv::Make_Directory(const std::string& path) {
  Step("mkdir " + path, "Cannot create the directory", path);
  const std::string resolved = Resolve(path);
  if (Find(resolved) != nullptr) {
    const Node* node = Find(Resolve(path, true));  // a directory reached through a link counts
    if (node != nullptr && node->kind == EntryKind::kDirectory) return;
    throw Failure("Cannot create the directory", path, "File exists");
  }
  Parent_For_Change(resolved, "Cannot create the directory", path);
  Names_Change(Parent_Of(resolved));
  New_Node(resolved, EntryKind::kDirectory, 0755);
}

void MemoryEnv::Sync_Directory(const std::string& directory) {
  Step("sync " + directory, "Cannot flush", directory);
  const std::string resolved = Resolve(directory, true);
  const Node* node = Find(resolved);
  if (node == nullptr) throw Failure("Cannot flush", directory, "No such file or directory");
  if (node->kind != EntryKind::kDirectory)
    throw Failure("Cannot flush", directory, "Not a directory");
  // With the saved entries gone, a power cut has nothing to undo here. Directories below keep
  // their own records and need their own call.
  synced_names_.erase(resolved);
}

void MemoryEnv::Sync_Files(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    // Each file is a step of its own, so a failure at the second path leaves the first one
    // flushed.
    Step("flush " + path, "Cannot flush", path);
    const Node* node = Find(Resolve(path));
    if (node == nullptr) throw Failure("Cannot flush", path, "No such file or directory");
    if (node->kind != EntryKind::kRegular) throw Failure("Cannot flush", path, "Not a file");
    node->data->unsynced = false;
    node->data->synced.clear();
  }
}

std::vector<std::string> MemoryEnv::List(const std::string& directory) {
  Step("list " + directory, "Cannot read the directory", directory);
  const std::string resolved = Resolve(directory, true);
  const Node* node = Find(resolved);
  if (node == nullptr) return {};
  if (node->kind != EntryKind::kDirectory) {
    throw Failure("Cannot read the directory", directory, "Not a directory");
  }
  if (!May(*node, kReadAccess))
    throw Failure("Cannot read the directory", directory, "Permission denied");
  std::vector<std::string> names;
  for (const std::string& name : Tree(resolved)) {
    // Tree goes down through all levels; a slash marks the names that are not direct entries.
    if (name.find('/') == std::string::npos) names.push_back(name);
  }
  // The names come out in descending order, so callers that need them sorted have to sort them.
  std::reverse(names.begin(), names.end());
  return names;
}

std::optional<DirectoryStamp> MemoryEnv::Directory_Stamp(const std::string& directory) {
  const std::string resolved = Resolve(directory, true);
  const Node* node = Find(resolved);
  if (node == nullptr || node->kind != EntryKind::kDirectory) return std::nullopt;
  const std::uint64_t stamp = names_stamps_[resolved];
  return DirectoryStamp{.modified = stamp, .changed = stamp};
}

Writers MemoryEnv::Open_Writers(const std::string& path) {
  const std::string resolved = Resolve(path);
  // A value from Set_Writers wins over the real count, even for a path without a file.
  if (const auto set = writers_.find(resolved); set != writers_.end()) return set->second;
  const Node* node = Find(resolved);
  if (node == nullptr || node->kind != EntryKind::kRegular) return Writers::kUnknown;
  return node->data->writers > 0 ? Writers::kSome : Writers::kNone;
}

// As the POSIX Env does: the lock file is created when the directory takes it, and the
// directory itself is locked when it does not.
std::unique_ptr<Lock> MemoryEnv::Lock_File(const std::string& path) {
  Step("lock " + path, "Cannot lock", path);
  std::string key = Resolve(path);
  const Node* node = Find(key);
  if (node == nullptr) {
    const Node* parent = Find(Parent_Of(key));
    if (parent == nullptr || parent->kind != EntryKind::kDirectory) {
      throw Failure("Cannot open", path, "No such file or directory");
    }
    if (May(*parent, kWriteAccess)) {
      Names_Change(Parent_Of(key));
      New_Node(key, EntryKind::kRegular, 0644);
    } else {
      // Locks in one unwritable directory therefore share a key: after "/d/x" has locked "/d", a
      // lock on "/d/y" is refused until the first is released.
      key = Parent_Of(key);
    }
  } else if (node->kind != EntryKind::kRegular && node->kind != EntryKind::kDirectory) {
    throw IoError("Cannot open \"" + path + "\": not a regular file");
  }
  // The set holds each key once, so a failed insertion means the lock is taken. The MemoryLock
  // erases the key; a lock file created above stays.
  if (!locked_.insert(key).second) {
    throw IoError("Cannot lock \"" + path + "\": this process holds its lock already");
  }
  return std::make_unique<MemoryLock>(*this, key);
}

// A directory that ends in a slash gives a double one, which Components ignores later.
std::string MemoryEnv::Join_Path(std::string_view directory, std::string_view name) {
  return std::string(directory).append("/").append(name);
}

// Replaces the last component: "d/f" with "g" gives "d/g", while "f" alone gives just "g".
std::string MemoryEnv::Beside(std::string_view path, std::string_view name) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return std::string(name);
  return std::string(path.substr(0, slash + 1)).append(name);
}

std::string MemoryEnv::Full_Path(const std::string& path) { return Resolve(path, true); }

void MemoryEnv::Change_Working_Directory(const std::string& path) {
  const std::string resolved = Resolve(path, true);
  const Node* node = Find(resolved);
  if (node == nullptr || node->kind != EntryKind::kDirectory) {
    throw Error("Cannot change to the directory \"" + path +
                "\": " + (node == nullptr ? "No such file or directory" : "Not a directory"));
  }
  // Stored in resolved form, because Resolve puts it in front of relative paths and Lose_Unsynced
  // compares it with the keys of synced_names_.
  working_directory_ = resolved;
}

// Counts in UTC whatever the time zone of the machine. floor rounds down before the epoch too, so
// -1 is 23:59:59 of the day before it.
LocalTime MemoryEnv::Local_Time(std::time_t when) {
  using namespace std::chrono;
  const sys_seconds moment{seconds(when)};
  const sys_days day = floor<days>(moment);
  const year_month_day date(day);
  const hh_mm_ss time(moment - day);
  return {static_cast<int>(date.year()),
          static_cast<int>(unsigned(date.month())),
          static_cast<int>(unsigned(date.day())),
          static_cast<int>(time.hours().count()),
          static_cast<int>(time.minutes().count()),
          static_cast<int>(time.seconds().count())};
}

std::string MemoryEnv::Short_Date_Text(std::time_t when) {
  const LocalTime t = Local_Time(when);
  char text[16];
  // The order is month, day, year, and only the last two digits of the year are kept: 2007 gives
  // 07.
  std::snprintf(text, sizeof text, "%02d/%02d/%02d", t.month, t.day, t.year % 100);
  return text;
}

std::string MemoryEnv::Long_Time_Text(std::time_t when) {
  const LocalTime t = Local_Time(when);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour, t.minute, t.second);
  return text;
}

std::unique_ptr<DirectoryWatch> MemoryEnv::Watch_Directory(const std::string& directory,
                                                           const std::string& name) {
  // Changed compares resolved paths, so links in the directory are followed here. The name is
  // appended as it is and need not exist yet.
  return std::make_unique<MemoryWatch>(
      *this, Child_Of(Resolve(directory.empty() ? "/" : directory, true), name));
}

void MemoryEnv::Random_Bytes(void* data, std::size_t size) {
  // Shared by all MemoryEnv objects of the process, so a second one continues the sequence instead
  // of repeating it. The same calls in the same order give the same bytes in each run.
  static std::uint64_t drawn = 0;
  auto* next = static_cast<unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) {
    // The counter is raised before use, because 0 would pass through all the mixing as 0.
    std::uint64_t mixed = ++drawn * 0x9E3779B97F4A7C15u;  // SplitMix64's finaliser
    mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9u;
    mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBu;
    next[i] = static_cast<unsigned char>(mixed ^ (mixed >> 31));
  }
}

}  // namespace tallyhawk::testing
