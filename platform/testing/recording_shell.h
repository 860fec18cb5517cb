// RecordingShell: the test double of Shell. It opens nothing; it records every request and
// answers with a set result. It keeps the targets as Qt strings, as the window tests compare
// them. Constructing one installs it as Current_Shell() until it is
// destroyed.
#pragma once

#include <QString>
#include <vector>

#include "platform/shell.h"

namespace tallyhawk::platform {

class RecordingShell final : public Shell {
 public:
  struct Request {
    Window* owner;
    QString target;
  };

  explicit RecordingShell(bool result = true) : result_(result) {}

  bool Open(Window* owner, const std::string& target) override {
    requests_.push_back({owner, QString::fromStdString(target)});
    return result_;
  }

  const std::vector<Request>& requests() const { return requests_; }

 private:
  bool result_;
  std::vector<Request> requests_;
  ShellScope scope_{*this};
};

}  // namespace tallyhawk::platform
