// The boundary between the platform and a window's handlers. A handler has no error handling
// of its own: every way into it from the platform (a control's event, the window's activation,
// a key press) goes through Run_Handler, which shows an error that ends the handler in the
// error report (Dialogs::Error_Report, with the owner window); the program goes on with its
// next message. A handler that another handler calls passes its errors on to that one's
// boundary, so one failure is reported once.
//
//   Button3->OnClick = platform::Handler(this, &TForm1::Button3Click);
#pragma once

#include <exception>
#include <utility>

#include "platform/dialogs.h"
#include "platform/window.h"

namespace tallyhawk::platform {

// Runs `handler` inside the boundary, with `owner` as the owner of the error report.
template <class Body>
void Run_Handler(Window* owner, Body&& handler) {
  try {
    std::forward<Body>(handler)();
  } catch (const std::exception& error) {  // tallyhawk::Error and whatever the library raises
    Current_Dialogs().Error_Report(owner, error.what());
  }
}

// An event handler for a control: runs the handler method of `form` inside the boundary.
template <class Form>
auto Handler(Form* form, void (Form::*handler)()) {
  return [form, handler] { Run_Handler(form, [form, handler] { (form->*handler)(); }); };
}

}  // namespace tallyhawk::platform
