// tallyhawk record [--game-dir DIR] [--once] [--site DIR]: the recorder without a window; with
// --site, or the setting SiteDirectory, the league site in DIR is brought up to date after each
// game, beside the recording (site/site_updates.h). Before the command ends, it waits for the
// update that runs and the one asked for after it; a second Ctrl-C ends it at once, and the
// next update mends the site it left half written.
#include "cli/commands.h"
#include "cli/stop_request.h"
#include "recorder/read_results.h"
#include "recorder/record_loop.h"
#include "recorder/setting_file.h"
#include "site/site_updates.h"

namespace tallyhawk::cli {
namespace {

// Prints a line for every game the pass recorded, and `errors`, then asks for an update of the
// site and prints the new failures of the updates ended; true when the pass met errors.
bool Report(Env& env, const PassOutcome& pass, const std::vector<std::string>& errors,
            site::SiteUpdates& site, Streams io) {
  for (const RecordedGame& game : pass.recorded) {
    io.out << game.game_type << ": " << game.players << (game.players == 1 ? " player" : " players")
           << " recorded" << std::endl;
  }
  for (const std::string& error : errors) io.err << error << std::endl;
  for (const std::string& failure : site.After_Pass(env, pass)) io.err << failure << std::endl;
  return !errors.empty();
}

int Record_Until_Stopped(Env& env, const std::string& game_dir, site::SiteUpdates& site,
                         Streams io) {
  const StopRequests stop;

  Delete_Result_Logs(env, game_dir, 0);
  const auto watch = env.Watch_Directory(game_dir, kResultsLogName);
  ErrorsOnce errors_once;
  Run_Record_Loop(env, game_dir, errors_once,
                  {.report =
                       [&](const PassOutcome& pass, const std::vector<std::string>& errors) {
                         Report(env, pass, errors, site, io);
                       },
                   .rest =
                       [&](int rest_ms) {
                         if (!stop.Requested()) watch->Wait(rest_ms);
                       },
                   .stop = [&] { return stop.Requested(); }});
  return 0;
}

// One pass. A log the game may still be writing is left for the next run, which the pass says;
// that is no failure.
int Record_Once(Env& env, const std::string& game_dir, site::SiteUpdates& site, Streams io) {
  ErrorsOnce errors_once;
  bool failed = false;
  Run_Record_Loop(env, game_dir, errors_once,
                  {.report =
                       [&](const PassOutcome& pass, const std::vector<std::string>& errors) {
                         failed = Report(env, pass, errors, site, io);
                         if (pass.waiting) {
                           io.err << '"' << env.Join_Path(game_dir, kResultsLogName)
                                  << "\" may still be written by the game; it waits for the "
                                     "next run"
                                  << std::endl;
                         }
                       },
                   .rest = [](int) {},
                   .stop = [] { return true; }});
  return failed ? 1 : 0;
}

}  // namespace

int Record_Command(Env& env, Arguments& args, Streams io) {
  const std::optional<std::string> game_dir_option = args.Option("--game-dir");
  const bool once = args.Flag("--once");
  const std::optional<std::string> site_option = args.Option("--site");
  args.Finish();
  if (site_option && site_option->empty()) throw UsageError("--site needs a directory");

  const std::string game_dir =
      game_dir_option ? *game_dir_option : Read_Game_Directory(env).value_or("");
  if (game_dir.empty()) {
    throw UsageError("no game directory: give --game-dir DIR or run Setup in the recorder");
  }
  if (env.Inspect(env.Join_Path(game_dir, ".")).kind != EntryKind::kDirectory) {  // follows a link
    throw Error("The game directory \"" + game_dir + "\" does not exist");
  }
  std::string settings_error;
  site::SiteUpdates site = site_option ? site::SiteUpdates(*site_option)
                                       : site::SiteUpdates::From_Settings(env, settings_error);
  if (!settings_error.empty()) io.err << settings_error << std::endl;
  // The loop's StopRequests is gone: a second Ctrl-C during this wait ends the program.
  const int status =
      once ? Record_Once(env, game_dir, site, io) : Record_Until_Stopped(env, game_dir, site, io);
  site.Wait_Until_Idle();
  for (const std::string& failure : site.Take_Failures()) io.err << failure << std::endl;
  return status;
}

}  // namespace tallyhawk::cli
