/*
 * Remembers a focus lost to disabling, which has to be read before the native call can move it.
 */
#include "platform/enabling.h"

#include <utility>

namespace tallyhawk::platform {

void Enabling::Set(ControlDriver& driver, bool enabled) {
  if (!enabled && driver.Has_Focus()) {
    driver.Drop_Focus();
    focus_when_enabled_ = true;
  }
  driver.Set_Native_Enabled(enabled);
  // Reading the flag also clears it, so enabling twice takes the focus once.
  if (enabled && std::exchange(focus_when_enabled_, false)) driver.Take_Focus();
}

}  // namespace tallyhawk::platform
