#include "utilities/window/progress_pace.h"

namespace tallyhawk::hawkdesk {

bool ProgressPace::Due(std::uint32_t position, std::uint32_t count) {
  const TimePoint now = env_->Now();
  // A clock set back counts as an interval gone by.
  const bool interval_gone = now - last_shown_ >= kInterval || now < last_shown_;
  if (shown_any_ && position < count && !interval_gone) return false;
  shown_any_ = true;
  last_shown_ = now;
  return true;
}

}  // namespace tallyhawk::hawkdesk
