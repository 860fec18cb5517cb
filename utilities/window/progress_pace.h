// ProgressPace: how often a long action of the window shows its progress. The cores report
// every record, far more often than a screen can show and a message pump can keep up with (a
// repaint and a turn of the pump cost much more than a record): a report is passed on when it
// is the first or the last of the action, or when the last one passed on is an interval old on
// the Env's clock. Shared by every back end.
#pragma once

#include <chrono>
#include <cstdint>

#include "env/env.h"

namespace tallyhawk::hawkdesk {

class ProgressPace {
 public:
  // About 25 times a second.
  static constexpr std::chrono::milliseconds kInterval{40};

  explicit ProgressPace(Env& env) : env_(&env) {}

  // Whether the report of `position` of `count` is to be shown.
  bool Due(std::uint32_t position, std::uint32_t count);

 private:
  Env* env_;
  bool shown_any_ = false;
  TimePoint last_shown_{};
};

}  // namespace tallyhawk::hawkdesk
