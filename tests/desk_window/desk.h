// Desk: hawkdesk as main() builds it (the main window, then the hidden rankings window), in a
// fresh current directory, with scripted message boxes and a recording shell so that no test
// waits on a modal box or opens a browser.
#pragma once

#include <QString>
#include <QWidget>
#include <string>
#include <vector>

#include "env/env.h"
#include "platform/testing/recording_shell.h"
#include "platform/testing/scripted_dialogs.h"
#include "stats/player_record.h"
#include "tests/support/temp_dir.h"
#include "utilities/window/form1.h"
#include "utilities/window/form2.h"

namespace tallyhawk::testing {

// The system's Env with a clock that a test can move forward.
class MovableClockEnv : public EnvWrapper {
 public:
  MovableClockEnv() : EnvWrapper(Default_Env()) {}
  TimePoint Now() override { return target().Now() + ahead_; }
  void Advance(TimePoint::duration by) { ahead_ += by; }

 private:
  TimePoint::duration ahead_{};
};

struct Desk {
  Desk();
  // Shows the main window and waits for its first activation. False when it never came.
  [[nodiscard]] bool Start();
  // Makes `window` the program's active window and waits until it is.
  [[nodiscard]] static bool Activate(QWidget& window);

  TempDir dir;
  platform::ScriptedDialogs dialogs;
  platform::RecordingShell shell;
  MovableClockEnv env;
  hawkdesk::TForm1 form1{env};
  hawkdesk::TForm2 form2{form1.Player_Table(), &form1};
};

// The 25 players of the paging fixture: "Player01" ... "Player25"; player i has (i - 1) * 10
// kills, 2 deaths, i games, hit percentage 30 in each game, 100 * i rounds fired and 7 * i
// taken. Ranked by skill points they come in the order Player25 ... Player01.
std::vector<PlayerRecord> Twenty_Five_Players();

void Write_Stats(const std::string& path, const std::vector<PlayerRecord>& records);
std::vector<PlayerRecord> Read_Stats(const std::string& path);

// The text of the main window's current game type; empty for none.
QString Game_Type_Text(const hawkdesk::TForm1& form1);

// The texts of the list box's entries, in order.
QStringList List_Texts(const hawkdesk::TForm1& form1);

// The captions of `window`'s labels, buttons, group boxes and choice boxes that are wider than
// the room their control gives them in its font: texts cut off on the screen.
QStringList Cut_Captions(const QWidget& window);

}  // namespace tallyhawk::testing
