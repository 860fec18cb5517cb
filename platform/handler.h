// The boundary between the platform and a window's handler. A handler has no error handling
// of its own: an error that ends it is shown in the error report (Dialogs::Error_Report, with
// the owner window) and the program goes on with its next message.
//
//   connect(Button3, &QPushButton::clicked, this, [this] { Run_Handler(this, [this] {
//     Button3Click(); }); });
#pragma once

#include <QString>
#include <exception>
#include <utility>

#include "platform/dialogs.h"

class QWidget;

namespace tallyhawk::platform {

template <class Handler>
void Run_Handler(QWidget* owner, Handler&& handler) {
  try {
    std::forward<Handler>(handler)();
  } catch (const std::exception& error) {  // tallyhawk::Error and whatever the library raises
    Current_Dialogs().Error_Report(owner, QString::fromStdString(error.what()));
  }
}

}  // namespace tallyhawk::platform
