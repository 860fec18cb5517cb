// TForm1: hawkrec's one window. It shows the game directory kept in "Tallyhawk.inf", holds the
// recording switch CheckBox1 whose handler runs the recording loop, chooses the game
// directory (Setup), starts the utilities program and ends the program.
//
// The loop runs inside CheckBox1Click and processes window messages after every pass, so the
// click that switches recording off arrives there and runs CheckBox1Click again, nested in
// the first run; every run shares one stop flag. A pass's errors are shown in the platform's
// error report, each once for as long as it lasts, and recording goes on after them: a game
// that cannot be merged waits in its queue, and the games after it are still recorded. Other
// errors leave the handler that raised them and are shown by the same report
// (platform/handler.h).
//
// The site's updates (SiteDirectory) run beside the loop, shared by the nested runs; their
// failures are shown after the next pass. When the outermost run ends, the window waits for the
// update that still runs, processing its messages, with the switch and the buttons disabled.
#pragma once

#include <memory>
#include <string>

#include "env/env.h"
#include "platform/controls.h"
#include "recorder/record_loop.h"
#include "site/site_updates.h"
#include "stats/version.h"

namespace tallyhawk::hawkrec {

inline constexpr const char* kRecorderTitle = "Tallyhawk Recorder " TALLYHAWK_VERSION;
inline constexpr const char* kRecordingTitle = "Recording...";
inline constexpr const char* kOffCaption = "Recorder is OFF";
inline constexpr const char* kRecordingCaption = "Recording Players Stats";
inline constexpr const char* kSetupPrompt = "Please run Setup to select your Rogue Spear Directory";
inline constexpr const char* kUtilitiesProgram = "hawkdesk";

class TForm1 : public platform::Form {
 public:
  // The client area that the form's outer size of 329 x 170 leaves inside a frame of 4-pixel
  // borders and a 19-pixel caption; the controls are laid out in it.
  static constexpr int kClientWidth = 321;
  static constexpr int kClientHeight = 143;

  // `env` carries every file operation of the handlers.
  explicit TForm1(Env& env = Default_Env());

  // Created in this order, which is the tab order (the labels belong to GroupBox1).
  platform::CheckBox* const CheckBox1;
  platform::Button* const Button1;
  platform::Button* const Button2;
  platform::GroupBox* const GroupBox1;
  platform::Label* const Label2;
  platform::Label* const Label1;
  platform::Button* const Button3;

  void FormActivate();
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void CheckBox1Click();

  // The game directory as the passes address it (bytes of the file system's names).
  const std::string& game_directory() const { return game_dir_; }

 protected:
  // Activation while recording is not acted upon: deleting the logs then would lose a game
  // that no pass has merged yet.
  void Activated() override;
  // Closing during recording ends the recording at the end of the current pass; the program
  // ends once the outermost run has returned.
  void Closing() override;

 private:
  void Lay_Out();
  void Connect_Handlers();
  // CheckBox1's caption and font colour: one half of the Off or the Recording look.
  void Show_Switch(const char* caption, platform::Colour font_colour);
  // Whether the running loops are to end: the switch is off, or the window is closing.
  bool Stop_Asked();
  void Show_Site_Failures(const std::vector<std::string>& failures);

  Env& env_;
  std::string game_dir_;
  bool stop_ = false;       // shared by every run of CheckBox1Click
  int runs_ = 0;            // runs of CheckBox1Click under way, nested ones included
  ErrorsOnce errors_once_;  // shared by every run, so a lasting error is shown once
  std::unique_ptr<site::SiteUpdates> site_;  // for as long as the outermost run lasts
};

}  // namespace tallyhawk::hawkrec
