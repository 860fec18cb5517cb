// hawkdesk's start, shared by its main and the benchmark that times it: the application's
// title and date formats; the main window created first, so that it is the
// application's main window, then the rankings window, hidden until View Player Rankings.
#pragma once

#include "utilities/window/form1.h"
#include "utilities/window/form2.h"

namespace tallyhawk::hawkdesk {

// Sets what the whole program shares; call it once the platform::Application exists.
void Prepare_Desk_Application();

class DeskWindows {
 public:
  DeskWindows();

  // Shows the main window and makes it the active one; its first activation lists the players.
  void Show();

  TForm1 main_window;
  TForm2 rankings;
};

}  // namespace tallyhawk::hawkdesk
