// The recording loop: passes of the results log reader (recorder/read_results.h) over the game
// directory, one after the other, until the program running it says stop. The recorder window
// runs it inside the click handler of its switch, `tallyhawk record` from the command line;
// each brings its own way to rest between passes, its stop test and its way to show what the
// passes recorded and the errors they met.
//
// A pass that recorded a game is followed at once by the next, since another log may follow.
// After any other pass the loop rests until the game directory changes, at most a tenth of a
// second, to find what a directory watch misses (a log still being written), or two seconds
// when games only wait on a merge that failed, which a pass would otherwise retry, reading the
// whole stats file, ten times a second. Each pass stamps its records with the short date of
// the moment it runs.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "env/env.h"
#include "recorder/read_results.h"

namespace tallyhawk {

// Lets each error of a run of passes through once for as long as it lasts: an error that the
// next pass meets again is not reported again; one that a pass no longer meets is forgotten,
// so that it is reported anew when it comes back.
class ErrorsOnce {
 public:
  // The errors of this pass that the last pass did not meet.
  std::vector<std::string> New(const std::vector<std::string>& errors);

 private:
  std::set<std::string> last_;
};

// What the program running a recording loop does around its passes, in this order after each.
struct RecordLoopCalls {
  // Shows what the pass recorded (`pass.recorded`) and `new_errors`, the errors of the pass
  // that the ErrorsOnce of the loop lets through.
  std::function<void(const PassOutcome& pass, const std::vector<std::string>& new_errors)> report;
  // Rests until the game directory changes or the program has something to do, at most
  // `rest_ms`; 0 after a pass that recorded a game: only what is pending now.
  std::function<void(int rest_ms)> rest;
  // Whether the loop ends here.
  std::function<bool()> stop;
};

// Runs passes over `game_dir` until `calls.stop` says so: at least one. `errors_once` lasts as
// long as the program wants a lasting error shown once.
void Run_Record_Loop(Env& env, std::string_view game_dir, ErrorsOnce& errors_once,
                     const RecordLoopCalls& calls);

}  // namespace tallyhawk
