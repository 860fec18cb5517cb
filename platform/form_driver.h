// What a form asks of its back end's native window for its activation: each back end has one
// driver (qt/, win32/) that makes only the native calls; the test double lives in testing/.
#pragma once

namespace tallyhawk::platform {

class FormDriver {
 public:
  virtual bool Is_Visible() const = 0;
  virtual bool Is_Active() const = 0;
  // Hides the native window.
  virtual void Hide_Window() = 0;
  // Asks the window system to make the shown window the active one; it may report the
  // activation later, or, without a window manager, never.
  virtual void Activate_Window() = 0;

 protected:
  ~FormDriver() = default;
};

}  // namespace tallyhawk::platform
