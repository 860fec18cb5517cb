#include "cli/stop_request.h"

#include <csignal>

namespace tallyhawk::cli {
namespace {

volatile std::sig_atomic_t stop_requested = 0;

extern "C" void Request_Stop(int) { stop_requested = 1; }

}  // namespace

void Catch_Stop_Requests() {
  stop_requested = 0;
  struct sigaction action {};
  action.sa_handler = Request_Stop;  // no SA_RESTART: a signal ends the wait at once
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

bool Stop_Requested() { return stop_requested != 0; }

}  // namespace tallyhawk::cli
