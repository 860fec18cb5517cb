// The layout tables place controls in pixels of a screen at 96 DPI (100 %). On a screen of
// another DPI the positions, the sizes and the fonts are scaled together: the Win32 back end
// scales by the DPI of the form's monitor, Qt scales by itself (the screen's DPI,
// QT_SCALE_FACTOR).
#pragma once

#include "platform/controls.h"

namespace tallyhawk::platform {

inline constexpr int kLayoutDpi = 96;

// `pixels` of a layout table on a screen of `dpi`, rounded to the nearest pixel.
constexpr int Scaled(int pixels, int dpi) {
  const long long scaled = static_cast<long long>(pixels) * dpi;
  const long long half = scaled >= 0 ? kLayoutDpi / 2 : -kLayoutDpi / 2;
  return static_cast<int>((scaled + half) / kLayoutDpi);
}

// `bounds` on a screen of `dpi`. Its edges are scaled, not its size: controls that touch in the
// table still touch, and controls apart in it stay apart.
constexpr Rect Scaled(const Rect& bounds, int dpi) {
  const int left = Scaled(bounds.left, dpi);
  const int top = Scaled(bounds.top, dpi);
  return {left, top, Scaled(bounds.left + bounds.width, dpi) - left,
          Scaled(bounds.top + bounds.height, dpi) - top};
}

}  // namespace tallyhawk::platform
