/*
 * Runs a pass, reports it, rests and only then asks whether to stop, so even an immediate stop
 * gets one full pass. The caller owns the ErrorsOnce, which carries the known errors from pass to
 * pass.
 */
#include "recorder/record_loop.h"

#include <algorithm>
#include <chrono>

namespace tallyhawk {
namespace {

int Rest_Milliseconds(const PassOutcome& pass) {
  if (!pass.recorded.empty()) return 0;
  return !pass.errors.empty() && !pass.waiting ? 2000 : 100;
}

}  // namespace

std::vector<std::string> ErrorsOnce::New(const std::vector<std::string>& errors) {
  std::vector<std::string> fresh;
  for (const std::string& error : errors) {
    // The second test drops an error repeated within the same pass.
    if (!last_.contains(error) && std::find(fresh.begin(), fresh.end(), error) == fresh.end())
      fresh.push_back(error);
  }
  // Replaced, not added to: passes meeting A, nothing, A report A twice.
  last_ = std::set<std::string>(errors.begin(), errors.end());
  return fresh;
}

void Run_Record_Loop(Env& env, std::string_view game_dir, ErrorsOnce& errors_once,
                     const RecordLoopCalls& calls) {
  do {
    const std::time_t now = std::chrono::system_clock::to_time_t(env.Now());
    const PassOutcome pass = Read_Results(env, game_dir, {.date_text = env.Short_Date_Text(now)});
    calls.report(pass, errors_once.New(pass.errors));
    calls.rest(Rest_Milliseconds(pass));
  } while (!calls.stop());
}

}  // namespace tallyhawk
