// tallyhawk record [--game-dir DIR] [--once]: the recorder without a window.
#include <chrono>

#include "cli/commands.h"
#include "cli/stop_request.h"
#include "recorder/read_results.h"
#include "recorder/setting_file.h"

namespace tallyhawk::cli {
namespace {

std::string Today(Env& env) {
  return env.Short_Date_Text(std::chrono::system_clock::to_time_t(env.Now()));
}

// Prints a line for every game the pass recorded, and the errors `once` lets through; true
// when it printed an error.
bool Report(const PassOutcome& outcome, ErrorsOnce& once, Streams io) {
  for (const RecordedGame& game : outcome.recorded) {
    io.out << game.game_type << ": " << game.players << (game.players == 1 ? " player" : " players")
           << " recorded" << std::endl;
  }
  const std::vector<std::string> errors = once.New(outcome.errors);
  for (const std::string& error : errors) io.err << error << std::endl;
  return !errors.empty();
}

int Record_Until_Stopped(Env& env, const std::string& game_dir, Streams io) {
  const StopRequests stop;

  Delete_Result_Logs(env, game_dir, 0);
  const auto watch = env.Watch_Directory(game_dir, kResultsLogName);
  ErrorsOnce once;
  while (!stop.Requested()) {
    const PassOutcome outcome = Read_Results(env, game_dir, Today(env));
    Report(outcome, once, io);
    if (outcome.recorded.empty() && !stop.Requested()) watch->Wait(Rest_Milliseconds(outcome));
  }
  return 0;
}

}  // namespace

int Record_Command(Env& env, Arguments& args, Streams io) {
  const std::optional<std::string> game_dir_option = args.Option("--game-dir");
  const bool once = args.Flag("--once");
  args.Finish();

  const std::string game_dir =
      game_dir_option ? *game_dir_option : Read_Game_Directory(env).value_or("");
  if (game_dir.empty()) {
    throw UsageError("no game directory: give --game-dir DIR or run Setup in the recorder");
  }
  if (env.Inspect(game_dir + "/.").kind != EntryKind::kDirectory) {  // "/." follows a link
    throw Error("The game directory \"" + game_dir + "\" does not exist");
  }
  if (!once) return Record_Until_Stopped(env, game_dir, io);
  // One pass; a log the game is still writing is waited for, since no later pass will come
  // for it. The watch wakes the wait when the game closes the log.
  const auto watch = env.Watch_Directory(game_dir, kResultsLogName);
  ErrorsOnce errors_once;
  bool failed = false;
  for (;;) {
    const PassOutcome outcome = Read_Results(env, game_dir, Today(env));
    failed = Report(outcome, errors_once, io) || failed;
    if (!outcome.waiting) break;
    watch->Wait(Rest_Milliseconds(outcome));
  }
  return failed ? 1 : 0;
}

}  // namespace tallyhawk::cli
