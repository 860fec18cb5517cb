// The user's request to stop `tallyhawk record`: SIGINT or SIGTERM on Linux (stop_request.cc);
// Ctrl-C, Ctrl-Break or closing the console window on Windows (stop_request_windows.cc).
#pragma once

namespace tallyhawk::cli {

// While one lives, a request sets its stop flag instead of ending the process; the handling
// in place before comes back when it ends. One at a time.
class StopRequests {
 public:
  StopRequests();
  ~StopRequests();
  StopRequests(const StopRequests&) = delete;
  StopRequests& operator=(const StopRequests&) = delete;

  // Whether a request came since this object was made.
  bool Requested() const;
};

}  // namespace tallyhawk::cli
