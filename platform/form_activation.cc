/*
 * Reconciles activations counted here in advance with the window system's own reports, using two
 * flags, so that the handler runs once for each.
 */
#include "platform/form_activation.h"

#include <utility>

namespace tallyhawk::platform {

FormActivation::FormActivation(FormDriver& driver, const FormActivation* owner,
                               std::function<void()> activated)
    : driver_(driver), owner_(owner), activated_(std::move(activated)) {}

// The window system may have activated the form while showing it (Windows does so at once).
void FormActivation::Shown() {
  if (!activated_once_) Activate_Ahead();
}

void FormActivation::Clicked() {
  if (driver_.Is_Active()) return;
  driver_.Activate_Window();
  Activate_Ahead();
}

void FormActivation::Window_Activated() {
  activated_once_ = true;
  // After Activate_Ahead has run the handler, the next report only clears the flag.
  if (!std::exchange(activation_ahead_, false)) activated_();
}

void FormActivation::Hide() {
  // Asked before hiding, because a hidden window no longer counts as active.
  const bool give_activation_back = driver_.Is_Active();
  driver_.Hide_Window();
  if (give_activation_back && owner_ != nullptr && owner_->driver_.Is_Visible()) {
    owner_->driver_.Activate_Window();
  }
}

void FormActivation::Activate_Ahead() {
  // Both flags are set before the handler runs, so a report arriving during it is not counted
  // again.
  activated_once_ = true;
  activation_ahead_ = true;
  activated_();
}

}  // namespace tallyhawk::platform
