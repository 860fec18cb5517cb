// ActivationWatch: when the main window's activation runs its game-type handler. It does on
// the window's first activation and whenever the main window becomes the program's active
// window right after the rankings window was; not when it comes back from a message box of the
// program, nor when the user switches back from another application. Windows are told apart
// by their identity (platform::On_Active_Window_Change).
#pragma once

namespace tallyhawk::hawkdesk {

class ActivationWatch {
 public:
  // Takes the program's new active window, nullptr while another application is active. True
  // when this activation of `main_window` runs the handler.
  bool Activated(const void* window, const void* main_window, const void* rankings_window);

 private:
  const void* last_ = nullptr;  // the program's last active window
  bool main_seen_ = false;
};

}  // namespace tallyhawk::hawkdesk
