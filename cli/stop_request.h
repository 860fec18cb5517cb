// The user's request to stop `tallyhawk record`: SIGINT or SIGTERM on Linux (stop_request.cc);
// Ctrl-C, Ctrl-Break or closing the console window on Windows (stop_request_windows.cc).
#pragma once

namespace tallyhawk::cli {

// From now on a request sets the stop flag instead of ending the process, and clears it.
void Catch_Stop_Requests();
// Whether a request came since Catch_Stop_Requests.
bool Stop_Requested();

}  // namespace tallyhawk::cli
