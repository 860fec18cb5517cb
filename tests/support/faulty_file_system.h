// FaultyFileSystem: the real file system with a countdown. Every operation (open, read, write,
// flush, chmod, chown, rename, remove, make directory, list, lock) is a step; the step numbered
// `fail_at` (counting from 1) does not happen and instead throws: an IoError ("a failing disk",
// cause "Input/output error"), or a SimulatedCrash, which no code of the project catches, so that
// everything after it in the action is skipped as if the process had died there. Counting with
// fail_at 0 tells how many steps an action takes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "stats/env.h"

namespace tallyhawk::testing {

struct SimulatedCrash {
  int step;
};

class FaultyFileSystem final : public EnvWrapper {
 public:
  enum class Fault { kIoError, kCrash };

  explicit FaultyFileSystem(int fail_at = 0, Fault fault = Fault::kCrash)
      : EnvWrapper(Default_Env()), fail_at_(fail_at), fault_(fault) {}

  int steps() const { return steps_; }
  // Every step so far, as "open PATH", "rename FROM TO", "remove PATH", "write", ...
  const std::vector<std::string>& step_log() const { return step_log_; }
  void Step(const std::string& what);

  std::unique_ptr<File> Open(const std::string& path, OpenMode mode) override;
  bool Remove(const std::string& path) override;
  void Rename(const std::string& from, const std::string& to) override;
  void MakeDirectory(const std::string& path) override;
  std::vector<std::string> List(const std::string& directory) override;
  std::unique_ptr<Lock> Lock_File(const std::string& path) override;

 private:
  int fail_at_;
  Fault fault_;
  int steps_ = 0;
  std::vector<std::string> step_log_;
};

}  // namespace tallyhawk::testing
