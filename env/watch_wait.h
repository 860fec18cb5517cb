// The wait of a directory watch, shared by the system's watches: changes arrive in batches,
// most about other files; the wait goes on until one is about the watched name or the time is up.
#pragma once

#include <algorithm>
#include <chrono>

namespace tallyhawk {

// Waits at most `timeout_ms`: `arrive(left_ms)` waits up to left_ms for a batch of changes
// (false when none came, or a signal ended the wait); `about_name()` takes the batch and tells
// whether one change was of the watched name; `can_go_on()` whether the watch still works.
template <typename Arrive, typename AboutName, typename CanGoOn>
bool Wait_For_Watched_Name(int timeout_ms, Arrive arrive, AboutName about_name, CanGoOn can_go_on) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    const int left_ms = static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
    if (!arrive(left_ms)) return false;
    if (about_name()) return true;
    if (left_ms == 0 || !can_go_on()) return false;
  }
}

}  // namespace tallyhawk
