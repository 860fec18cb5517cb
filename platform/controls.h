// The controls the forms are built of, after the classic form designers: Form, Label, Button,
// CheckBox and GroupBox, placed by the forms' layout tables in pixels of their parent's client
// area. Each back end provides the same classes with the same calls:
//
//   every control   Control(parent, name); Set_Bounds(Rect); Move_To(left, top);
//                   Set_Font(Font); Set_Font_Colour(Colour); Set_Enabled(bool);
//                   Bring_To_Front()
//   Form            Form(name); Set_Caption(text); Set_Client_Size(width, height);
//                   Centre_On_Screen(outer_width, outer_height); Set_Icon(name); Show();
//                   Close(); and, overridden by a form, Activated() (the first show counts as
//                   the first activation, and is not counted twice) and Closing()
//   Label           Set_Caption(text): an auto-sized label takes the width of its caption
//   Button          Set_Caption(text); OnClick
//   CheckBox        Set_Caption(text); Caption(); Checked(); OnClick (after the switch turned)
//   GroupBox        Set_Caption(text)
//
// Texts are UTF-8. The Qt back end (Linux) derives each class from its Qt widget, so tests
// can drive the controls with QtTest; the Win32 back end (Windows) wraps native controls.
#pragma once

#include <cstdint>

namespace tallyhawk::platform {

struct Rect {
  int left;
  int top;
  int width;
  int height;
};

struct Colour {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
};
inline constexpr Colour kBlack{0, 0, 0};
inline constexpr Colour kRed{0xFF, 0, 0};

// A font by family, with a family of about the same width for systems that lack it, and its
// character height in pixels.
struct Font {
  const char* family;
  const char* look_alike;
  int pixels;
  bool bold = false;
};

}  // namespace tallyhawk::platform

#ifdef _WIN32
#include "platform/win32/controls.h"
#else
#include "platform/qt/controls.h"
#endif
