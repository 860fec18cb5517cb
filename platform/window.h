// Window: what a box, a handler's error report or a shell request is owned by. Each back end
// has its own: a Qt widget on Linux, our own control over a window handle on Windows.
#pragma once

#ifdef _WIN32
namespace tallyhawk::platform {
class Control;
using Window = Control;
}  // namespace tallyhawk::platform
#else
class QWidget;
namespace tallyhawk::platform {
using Window = QWidget;
}  // namespace tallyhawk::platform
#endif
