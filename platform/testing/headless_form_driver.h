// The headless driver of a form: a window system in memory that knows which forms show and which
// one is active. Like a window manager, it reports an activation to the form later, when the
// test says so (FormActivation::Window_Activated), or never.
#pragma once

#include "platform/form_driver.h"

namespace tallyhawk::platform {

class HeadlessFormDriver;

struct HeadlessScreen {
  const HeadlessFormDriver* active = nullptr;
};

class HeadlessFormDriver final : public FormDriver {
 public:
  explicit HeadlessFormDriver(HeadlessScreen& screen) : screen_(screen) {}

  void Show_Window() { visible_ = true; }

  bool Is_Visible() const override { return visible_; }
  bool Is_Active() const override { return screen_.active == this; }
  void Hide_Window() override {
    visible_ = false;
    if (Is_Active()) screen_.active = nullptr;
  }
  void Activate_Window() override {
    if (visible_) screen_.active = this;
  }

 private:
  HeadlessScreen& screen_;
  bool visible_ = false;
};

}  // namespace tallyhawk::platform
