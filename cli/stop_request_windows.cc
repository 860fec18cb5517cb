#include <windows.h>

#include <atomic>

#include "cli/stop_request.h"

namespace tallyhawk::cli {
namespace {

std::atomic<bool> stop_requested{false};

// Runs on a thread of its own. Closing the console ends the process when the handler returns,
// so that handler waits: the loop sees the flag, main returns and the process ends cleanly.
BOOL WINAPI Request_Stop(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      stop_requested = true;
      return TRUE;
    case CTRL_CLOSE_EVENT:
      stop_requested = true;
      ::Sleep(INFINITE);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

// Ctrl-C is taken even when the process started with it ignored, as a process started in a
// console process group of its own does: as SIGINT on Linux, whatever was set before. Whether it
// was ignored cannot be read back, so it is not ignored again after.
StopRequests::StopRequests() {
  stop_requested = false;
  ::SetConsoleCtrlHandler(nullptr, FALSE);
  ::SetConsoleCtrlHandler(Request_Stop, TRUE);
}

StopRequests::~StopRequests() { ::SetConsoleCtrlHandler(Request_Stop, FALSE); }

bool StopRequests::Requested() const { return stop_requested; }

}  // namespace tallyhawk::cli
