// ActivationWatch: when the main window's activation runs its game-type handler. It does on
// the window's first activation and whenever the main window becomes the program's active
// window right after the rankings window was; not when it comes back from a message box of the
// program, nor when the user switches back from another application.
#pragma once

#include <QPointer>
#include <QWindow>

namespace tallyhawk::hawkdesk {

class ActivationWatch {
 public:
  // Takes the program's new active window, nullptr while another application is active. True
  // when this activation of `main_window` runs the handler.
  bool Activated(QWindow* window, const QWindow* main_window, const QWindow* rankings_window);

 private:
  QPointer<QWindow> last_;  // the program's last active window
  bool main_seen_ = false;
};

}  // namespace tallyhawk::hawkdesk
