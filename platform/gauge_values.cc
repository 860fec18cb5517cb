/*
 * Clamps every new value before storing it, and reports a change only if the stored values differ.
 */
#include "platform/gauge_values.h"

#include <algorithm>

namespace tallyhawk::platform {

bool GaugeValues::Set_Max(int max_value) {
  const int max = std::max(max_value, 0);
  // Lowering the maximum to 50 pulls a progress of 80 down to 50.
  const int progress = std::min(progress_, max);
  const bool changed = max != max_ || progress != progress_;
  max_ = max;
  progress_ = progress;
  return changed;
}

bool GaugeValues::Set_Progress(int progress) {
  const int kept = std::clamp(progress, 0, max_);
  const bool changed = kept != progress_;
  progress_ = kept;
  return changed;
}

bool GaugeValues::Add_Progress(int amount) {
  // Summed in 64 bits and clamped before narrowing, so a large amount cannot overflow.
  const long long sum = static_cast<long long>(progress_) + amount;
  return Set_Progress(static_cast<int>(std::clamp<long long>(sum, 0, max_)));
}

int GaugeValues::Percent() const {
  // Rounds down: 2 of 3 gives 66.
  return max_ > 0 ? static_cast<int>(progress_ * 100LL / max_) : 0;
}

}  // namespace tallyhawk::platform
