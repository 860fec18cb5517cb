// Enabling and disabling a control, the same on every back end: a control disabled while it has
// the focus keeps it for itself and takes it back when it is enabled again, instead of the
// window system moving it on to the next control (Exit, which Space would press) or to none.
#pragma once

namespace tallyhawk::platform {

// What a control's back end does natively for it.
class ControlDriver {
 public:
  virtual bool Has_Focus() const = 0;
  // The focus goes to no control.
  virtual void Drop_Focus() = 0;
  virtual void Set_Native_Enabled(bool enabled) = 0;
  // At once, or when the control's window is shown or active again.
  virtual void Take_Focus() = 0;

 protected:
  ~ControlDriver() = default;
};

class Enabling {
 public:
  void Set(ControlDriver& driver, bool enabled);

 private:
  bool focus_when_enabled_ = false;
};

}  // namespace tallyhawk::platform
