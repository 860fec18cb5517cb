/*
 * Decides whether an activation runs the handler, from the last window of the program and whether
 * the main window was seen before.
 */
#include "utilities/window/activation_watch.h"

namespace tallyhawk::hawkdesk {

bool ActivationWatch::Activated(const void* window, const void* main_window,
                                const void* rankings_window) {
  if (window == nullptr) return false;  // another application; the program's last one stays
  // Worked out before the fields change, as it needs their previous values.
  const bool runs =
      window == main_window && (!main_seen_ || (last_ != nullptr && last_ == rankings_window));
  if (window == main_window) main_seen_ = true;
  last_ = window;
  return runs;
}

}  // namespace tallyhawk::hawkdesk
