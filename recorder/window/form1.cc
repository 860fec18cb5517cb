// TForm1's handlers: activation, Exit, the utilities, Setup and the recording loop.
#include "recorder/window/form1.h"

#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/handler.h"
#include "platform/shell.h"
#include "recorder/read_results.h"
#include "recorder/record_loop.h"
#include "recorder/setting_file.h"
#include "recorder/window/idle_wait.h"
#include "site/site_updates.h"

namespace tallyhawk::hawkrec {
namespace {

// Counts a run of CheckBox1Click for as long as it lasts, however it ends.
class RunCount {
 public:
  explicit RunCount(int& runs) : runs_(runs) { ++runs_; }
  ~RunCount() { --runs_; }
  RunCount(const RunCount&) = delete;
  RunCount& operator=(const RunCount&) = delete;

 private:
  int& runs_;
};

}  // namespace

void TForm1::Activated() {
  if (runs_ == 0) platform::Run_Handler(this, [this] { FormActivate(); });
}

void TForm1::Closing() {
  if (runs_ > 0) stop_ = true;
}

// Each activation outside recording reads the setting again. When it can't be read, game_dir_
// keeps its former value, which is empty at first, and the log deletion below still runs with it.
void TForm1::FormActivate() {
  if (const std::optional<std::string> setting = Read_Game_Directory(env_)) {
    game_dir_ = *setting;
    Label1->Set_Caption(game_dir_.empty() ? kSetupPrompt : platform::Path_Text(game_dir_));
  } else {
    Label1->Set_Caption(kSetupPrompt);
  }
  Delete_Result_Logs(env_, game_dir_, 0);
}

void TForm1::Button1Click() { Close(); }

void TForm1::Button2Click() { platform::Current_Shell().Open(this, kUtilitiesProgram); }

void TForm1::Button3Click() {
  // Remembered before the dialog opens and put back before the write, because the setting file has
  // a relative name and would otherwise land in whatever directory the dialog left current. A
  // cancelled dialog keeps game_dir_, and the same directory is written again.
  const std::string remembered = env_.Working_Directory();
  if (const auto chosen = platform::Current_Dialogs().Select_Directory(this, game_dir_)) {
    game_dir_ = *chosen;
  }
  Label1->Set_Caption(platform::Path_Text(game_dir_));
  env_.Change_Working_Directory(remembered);
  Write_Game_Directory(env_, game_dir_);
}

// Latches the answer: once the switch has been seen off, stop_ stays true for the loops of the
// outer runs too, until a new run clears it.
bool TForm1::Stop_Asked() {
  if (!CheckBox1->Checked()) stop_ = true;
  return stop_;
}

void TForm1::CheckBox1Click() {
  const RunCount run(runs_);
  Delete_Result_Logs(env_, game_dir_, 0);
  // A nested run clears the flag as well, but its click has left the switch off, so the next
  // Stop_Asked sets it again and both loops end.
  stop_ = false;
  Button1->Set_Enabled(false);
  Button2->Set_Enabled(false);
  Button3->Set_Enabled(false);
  Show_Switch(kRecordingCaption, platform::kRed);
  platform::Set_Application_Title(kRecordingTitle);

  // The outermost run creates site_ and a nested one borrows it. Switching on makes runs_ 1; the
  // click that switches off arrives inside the loop and makes it 2, so it skips this block.
  if (runs_ == 1) {
    std::string settings_error;
    site_.reset(new site::SiteUpdates(site::SiteUpdates::From_Settings(env_, settings_error)));
    if (!settings_error.empty()) platform::Current_Dialogs().Error_Report(this, settings_error);
  }
  site::SiteUpdates& site = *site_;
  IdleWait idle(env_, game_dir_);
  Run_Record_Loop(
      env_, game_dir_, errors_once_,
      {.report =
           [this, &site](const PassOutcome& pass, const std::vector<std::string>& errors) {
             for (const std::string& error : errors)
               platform::Current_Dialogs().Error_Report(this, error);
             Show_Site_Failures(site.After_Pass(env_, pass));
           },
       .rest =
           [this, &idle](int rest_ms) {
             idle.Process_Messages_Or_Wait(rest_ms, [this] { return Stop_Asked(); });
           },
       .stop = [this] { return Stop_Asked(); }});

  // With the switch disabled, no click handled during the wait can begin a run that would still
  // use site_ when it is reset. The wait looks at Idle() again after at most 100 ms.
  if (runs_ == 1) {
    CheckBox1->Set_Enabled(false);
    while (!site.Idle()) idle.Process_Messages_Or_Wait(100, [&site] { return site.Idle(); });
    // No pass follows to show what the last updates reported, so it is collected here, before
    // site_ goes.
    Show_Site_Failures(site.Take_Failures());
    site_.reset();
    CheckBox1->Set_Enabled(true);
  }
  platform::Set_Application_Title(kRecorderTitle);
  Button1->Set_Enabled(true);
  Button2->Set_Enabled(true);
  Button3->Set_Enabled(true);
  Show_Switch(kOffCaption, platform::kBlack);
}

void TForm1::Show_Site_Failures(const std::vector<std::string>& failures) {
  for (const std::string& failure : failures)
    platform::Current_Dialogs().Error_Report(this, failure);
}

}  // namespace tallyhawk::hawkrec
