// The running program as the user sees it: its application title (the name the desktop shows
// for the program, e.g. on the task bar; a window's own caption is separate) and the message
// pump that long handlers call to keep their windows responsive.
#pragma once

#include <QString>

namespace tallyhawk::platform {

// Sets the title shown for the running program; windows keep their own captions.
void Set_Application_Title(const QString& title);
QString Application_Title();

// Processes every pending window message once, then returns without waiting. Handlers may be
// re-entered from here (a click on a window's control runs its handler inside this call).
void Process_Messages();

}  // namespace tallyhawk::platform
