// ProgressLine: the progress of a long action on the error stream, "<what>: NN%" rewritten in
// place while the percentage changes and erased when the action ends. The percentage is the
// share of the action's records reported so far, whatever order the action reports them in. It
// shows only when the error stream is a terminal; in a pipe or a file it writes nothing.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "cli/commands.h"
#include "utilities/progress.h"

namespace tallyhawk::cli {

class ProgressLine {
 public:
  // Shows on `io.err`, when `io.err_is_terminal`.
  ProgressLine(Streams io, std::string what);
  ~ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  // The callback to hand to the action; empty when the error stream is no terminal.
  Progress Callback();

 private:
  void Show(std::uint32_t count);

  std::ostream& err_;
  const std::string what_;
  const bool shown_;
  std::uint64_t calls_ = 0;
  int percent_ = -1;
};

}  // namespace tallyhawk::cli
