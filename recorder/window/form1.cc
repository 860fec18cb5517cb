// TForm1's handlers: activation, Exit, the utilities, Setup and the recording loop.
#include "recorder/window/form1.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/handler.h"
#include "platform/shell.h"
#include "recorder/read_results.h"
#include "recorder/record_loop.h"
#include "recorder/setting_file.h"
#include "recorder/window/idle_wait.h"

namespace tallyhawk::hawkrec {
namespace {

QString Shown(const std::string& directory) {
  return QFile::decodeName(QByteArray::fromStdString(directory));
}

std::string Addressed(const QString& directory) {
  return QFile::encodeName(directory).toStdString();
}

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

// The first show is the first activation, whether or not the platform activates the window
// then (without a window manager it does not); the activation that comes with it is not
// counted twice. Activation while recording is not acted upon: deleting the logs then would
// lose a game that no pass has merged yet.
bool TForm1::event(QEvent* event) {
  bool activated = false;
  if (event->type() == QEvent::Show && !shown_) {
    shown_ = true;
    activated = activation_at_show_ = true;
  } else if (event->type() == QEvent::WindowActivate) {
    activated = !activation_at_show_;
    activation_at_show_ = false;
  }
  if (activated && runs_ == 0) platform::Run_Handler(this, [this] { FormActivate(); });
  return QWidget::event(event);
}

// Closing during recording ends the recording at the end of the current pass; the program
// ends once the outermost run has returned.
void TForm1::closeEvent(QCloseEvent* event) {
  if (runs_ > 0) stop_ = true;
  event->accept();
}

void TForm1::FormActivate() {
  if (const std::optional<std::string> setting = Read_Game_Directory(env_)) {
    game_dir_ = *setting;
    Set_Label1(game_dir_.empty() ? QString(kSetupPrompt) : Shown(game_dir_));
  } else {
    Set_Label1(kSetupPrompt);
  }
  Delete_Result_Logs(env_, game_dir_, 0);
}

void TForm1::Button1Click() { close(); }

void TForm1::Button2Click() { platform::Current_Shell().Open(this, kUtilitiesProgram); }

void TForm1::Button3Click() {
  const std::string remembered = env_.Working_Directory();
  if (const auto chosen = platform::Current_Dialogs().Select_Directory(this, Shown(game_dir_))) {
    game_dir_ = Addressed(*chosen);
  }
  Set_Label1(Shown(game_dir_));
  env_.Change_Working_Directory(remembered);
  Write_Game_Directory(env_, game_dir_);
}

void TForm1::CheckBox1Click() {
  const RunCount run(runs_);
  Delete_Result_Logs(env_, game_dir_, 0);
  stop_ = false;
  Button1->setEnabled(false);
  Button2->setEnabled(false);
  Button3->setEnabled(false);
  Show_Switch(kRecordingCaption, Qt::red);
  platform::Set_Application_Title(kRecordingTitle);

  IdleWait idle(env_, game_dir_);
  Run_Record_Loop(env_, game_dir_, errors_once_,
                  {.report =
                       [this](const PassOutcome&, const std::vector<std::string>& errors) {
                         for (const std::string& error : errors)
                           platform::Current_Dialogs().Error_Report(this,
                                                                    QString::fromStdString(error));
                       },
                   .rest = [&idle](int rest_ms) { idle.Process_Messages_Or_Wait(rest_ms); },
                   .stop =
                       [this] {
                         if (!CheckBox1->isChecked()) stop_ = true;
                         return stop_;
                       }});

  platform::Set_Application_Title(kRecorderTitle);
  Button1->setEnabled(true);
  Button2->setEnabled(true);
  Button3->setEnabled(true);
  Show_Switch(kOffCaption, Qt::black);
}

}  // namespace tallyhawk::hawkrec
