/*
 * Counts callback calls and redraws the line when the whole percentage changes; the callback
 * captures `this`, so the ProgressLine must outlive its use.
 */
#include "cli/progress_line.h"

#include <algorithm>

namespace tallyhawk::cli {

ProgressLine::ProgressLine(Streams io, std::string what)
    : err_(io.err), what_(std::move(what)), shown_(io.err_is_terminal) {}

ProgressLine::~ProgressLine() {
  if (shown_ && percent_ >= 0) err_ << "\r\033[K" << std::flush;
}

Progress ProgressLine::Callback() {
  if (!shown_) return {};
  return [this](std::uint32_t, std::uint32_t count) { Show(count); };
}

void ProgressLine::Show(std::uint32_t count) {
  ++calls_;
  // With count 300, calls 1 and 2 give 0 and call 3 gives 1; surplus calls stay at 100.
  const int percent =
      count == 0 ? 100 : static_cast<int>(std::min<std::uint64_t>(calls_ * 100 / count, 100));
  if (percent == percent_) return;
  percent_ = percent;
  err_ << '\r' << what_ << ": " << percent << '%' << std::flush;
}

}  // namespace tallyhawk::cli
