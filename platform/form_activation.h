// A form's activations as its Activated handler sees them, the same on every back end: the
// first show counts as the first activation, whether or not the window system activates the
// window then; a click into the inactive form activates it before the click acts; neither is
// counted again when the window system's own activation follows. An owned form gives the
// activation back to its owner when it is hidden while active, as Windows does.
#pragma once

#include <functional>

#include "platform/form_driver.h"

namespace tallyhawk::platform {

class FormActivation {
 public:
  // `owner` is the owning form's activation, or nullptr; `activated` runs at each activation.
  FormActivation(FormDriver& driver, const FormActivation* owner, std::function<void()> activated);

  // The back end showed the form.
  void Shown();
  // A mouse button went down in the form or one of its controls.
  void Clicked();
  // The window system reports that the form became active.
  void Window_Activated();
  // Hides the form; an active form's shown owner becomes active.
  void Hide();

 private:
  void Activate_Ahead();

  FormDriver& driver_;
  const FormActivation* owner_;
  std::function<void()> activated_;
  bool activated_once_ = false;
  bool activation_ahead_ = false;  // the window system's next activation was counted already
};

}  // namespace tallyhawk::platform
