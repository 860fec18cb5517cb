// The headless drivers of forms and controls: a window system in memory that knows which forms
// show, which one is active and which control has the focus. Like a window manager, it reports
// an activation to the form later, when the test says so (FormActivation::Window_Activated), or
// never; like Qt, it moves the focus of a control being disabled on to the next one.
#pragma once

#include "platform/enabling.h"
#include "platform/form_driver.h"

namespace tallyhawk::platform {

class HeadlessControlDriver;
class HeadlessFormDriver;

struct HeadlessScreen {
  const HeadlessFormDriver* active = nullptr;
  const HeadlessControlDriver* focus = nullptr;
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

class HeadlessControlDriver final : public ControlDriver {
 public:
  // `next` takes the focus when the window system moves it on from this control.
  HeadlessControlDriver(HeadlessScreen& screen, const HeadlessControlDriver* next)
      : screen_(screen), next_(next) {}

  bool Enabled() const { return enabled_; }

  bool Has_Focus() const override { return screen_.focus == this; }
  void Drop_Focus() override { screen_.focus = nullptr; }
  void Set_Native_Enabled(bool enabled) override {
    enabled_ = enabled;
    if (!enabled && Has_Focus()) screen_.focus = next_;
  }
  void Take_Focus() override {
    if (enabled_) screen_.focus = this;
  }

 private:
  HeadlessScreen& screen_;
  const HeadlessControlDriver* next_;
  bool enabled_ = true;
};

}  // namespace tallyhawk::platform
