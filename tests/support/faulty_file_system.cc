/*
 * Each counted operation goes through Step first and is forwarded only if Step returns, so the
 * failing one never reaches the wrapped environment. Files handed out by Open are wrapped too and
 * report to the same counter, which puts their reads and writes in one sequence with renames and
 * removals.
 */
#include "tests/support/faulty_file_system.h"

#include "stats/error.h"

namespace tallyhawk::testing {
namespace {

// Keeps a reference to its FaultyFileSystem, which must outlive the file. Size is passed on
// without a step, so asking for it does not shift the numbering.
class FaultyFile final : public File {
 public:
  FaultyFile(std::unique_ptr<File> real, FaultyFileSystem& env)
      : real_(std::move(real)), env_(env) {}

  std::uint64_t Size() override { return real_->Size(); }
  std::size_t ReadAt(std::uint64_t offset, void* data, std::size_t size) override {
    env_.Step("read");
    return real_->ReadAt(offset, data, size);
  }
  void WriteAt(std::uint64_t offset, const void* data, std::size_t size) override {
    env_.Step("write");
    real_->WriteAt(offset, data, size);
  }
  void Sync() override {
    env_.Step("flush");
    real_->Sync();
  }
  void Set_Mode(std::uint32_t mode) override {
    env_.Step("chmod");
    real_->Set_Mode(mode);
  }
  void Set_Owner(std::uint32_t owner, std::uint32_t group) override {
    env_.Step("chown");
    real_->Set_Owner(owner, group);
  }

 private:
  std::unique_ptr<File> real_;
  FaultyFileSystem& env_;
};

}  // namespace

void FaultyFileSystem::Step(const std::string& what) {
  ++steps_;
  step_log_.push_back(what);
  // Equality makes the fault strike once: with fail_at 2, step 3 goes through again if the caller
  // handled the IoError of step 2.
  if (steps_ != fail_at_) return;
  if (fault_ == Fault::kCrash) throw SimulatedCrash{steps_};
  throw IoError("Injected failure of step " + std::to_string(steps_) + " (" + what + ")",
                "Input/output error");
}

std::unique_ptr<File> FaultyFileSystem::Open(const std::string& path, OpenMode mode) {
  Step("open " + path);
  auto file = target().Open(path, mode);
  // Null has to stay null, or the caller would take the wrapper for an opened file.
  if (!file) return nullptr;
  return std::make_unique<FaultyFile>(std::move(file), *this);
}

bool FaultyFileSystem::Remove(const std::string& path) {
  Step("remove " + path);
  return target().Remove(path);
}

void FaultyFileSystem::Rename(const std::string& from, const std::string& to) {
  Step("rename " + from + " " + to);
  target().Rename(from, to);
}

void FaultyFileSystem::MakeDirectory(const std::string& path) {
  Step("mkdir " + path);
  target().MakeDirectory(path);
}

std::vector<std::string> FaultyFileSystem::List(const std::string& directory) {
  Step("list " + directory);
  return target().List(directory);
}

std::unique_ptr<Lock> FaultyFileSystem::Lock_File(const std::string& path) {
  Step("lock " + path);
  return target().Lock_File(path);
}

}  // namespace tallyhawk::testing
