// RecordingShell: the test double of Shell. It opens nothing; it records every request and
// answers with a set result. Constructing one installs it as Current_Shell() until it is
// destroyed.
#pragma once

#include <string>
#include <vector>

#include "platform/shell.h"

namespace tallyhawk::platform {

class RecordingShell final : public Shell {
 public:
  struct Request {
    Window* owner;
    std::string target;
  };

  explicit RecordingShell(bool result = true) : result_(result) {}

  bool Open(Window* owner, const std::string& target) override {
    requests_.push_back({owner, target});
    return result_;
  }

  const std::vector<Request>& requests() const { return requests_; }

 private:
  bool result_;
  std::vector<Request> requests_;
  ShellScope scope_{*this};
};

}  // namespace tallyhawk::platform
