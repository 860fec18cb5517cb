/*
 * Turns SIGINT and SIGTERM into a flag that Requested reads: the constructor installs the handler
 * and keeps the handling it replaces, which the destructor puts back.
 */
#include "cli/stop_request.h"

#include <csignal>

namespace tallyhawk::cli {
namespace {

volatile std::sig_atomic_t stop_requested = 0;
struct sigaction previous_interrupt {};
struct sigaction previous_terminate {};

extern "C" void Request_Stop(int) { stop_requested = 1; }

}  // namespace

StopRequests::StopRequests() {
  // Cleared before the handlers go in, so a signal that arrives right after is kept.
  stop_requested = 0;
  struct sigaction action {};
  action.sa_handler = Request_Stop;  // no SA_RESTART: a signal ends the wait at once
  sigaction(SIGINT, &action, &previous_interrupt);
  sigaction(SIGTERM, &action, &previous_terminate);
}

StopRequests::~StopRequests() {
  sigaction(SIGINT, &previous_interrupt, nullptr);
  sigaction(SIGTERM, &previous_terminate, nullptr);
}

bool StopRequests::Requested() const { return stop_requested != 0; }

}  // namespace tallyhawk::cli
