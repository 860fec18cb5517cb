// tallyhawk record [--game-dir DIR] [--once]: the recorder without a window.
#include <ctime>

#include "cli/commands.h"
#include "cli/stop_request.h"
#include "recorder/directory_watch.h"
#include "recorder/read_results.h"
#include "recorder/setting_file.h"
#include "stats/regional.h"

namespace tallyhawk::cli {
namespace {

// Longest sleep between two passes when the directory reports no change.
constexpr int kFallbackWakeMs = 100;

std::string Today() { return Short_Date_Text(std::time(nullptr)); }

void Report(const PassOutcome& outcome, std::ostream& out) {
  if (!outcome.merged) return;
  out << outcome.game_type << ": " << outcome.players
      << (outcome.players == 1 ? " player" : " players") << " recorded" << std::endl;
}

int Record_Until_Stopped(FileSystem& fs, const std::string& game_dir, Streams io) {
  Catch_Stop_Requests();

  Delete_Result_Logs(fs, game_dir, 0);
  DirectoryWatch watch(game_dir, kResultsLogName);
  std::string last_error;
  while (!Stop_Requested()) {
    bool merged = false;
    try {
      const PassOutcome outcome = Read_Results(fs, game_dir, Today());
      Report(outcome, io.out);
      merged = outcome.merged;
      last_error.clear();
    } catch (const Error& error) {
      if (error.what() != last_error) io.err << error.what() << std::endl;  // once per cause
      last_error = error.what();
    }
    if (!merged && !Stop_Requested()) watch.Wait(kFallbackWakeMs);
  }
  return 0;
}

}  // namespace

int Record_Command(Arguments& args, Streams io) {
  const std::optional<std::string> game_dir_option = args.Option("--game-dir");
  const bool once = args.Flag("--once");
  args.Finish();

  FileSystem& fs = Real_File_System();
  const std::string game_dir =
      game_dir_option ? *game_dir_option : Read_Game_Directory(fs).value_or("");
  if (game_dir.empty()) {
    throw UsageError("no game directory: give --game-dir DIR or run Setup in the recorder");
  }
  if (!once) return Record_Until_Stopped(fs, game_dir, io);
  // One pass; a log the game may still be writing is waited for until it settles, since no
  // later pass will come for it.
  PassOutcome outcome = Read_Results(fs, game_dir, Today());
  for (DirectoryWatch watch(game_dir, kResultsLogName); outcome.waiting;) {
    watch.Wait(kFallbackWakeMs);
    outcome = Read_Results(fs, game_dir, Today());
  }
  Report(outcome, io.out);
  return 0;
}

}  // namespace tallyhawk::cli
