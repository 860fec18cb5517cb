// The controls the forms are built of, after the classic form designers, placed by the forms'
// layout tables in pixels of their parent's client area. Each back end provides the same
// classes with the same calls:
//
//   every control   Control(parent, name); Set_Bounds(Rect); Move_To(left, top);
//                   Set_Font(Font); Set_Font_Colour(Colour); Set_Enabled(bool);
//                   Set_Visible(bool); Focus(). Frames (group boxes, panels, bevels, images,
//                   the gauge) lie under the controls beside them.
//   Form            Form(name, owner = nullptr); Set_Caption(text);
//                   Set_Client_Size(width, height) and its synonym Fix_Client_Size (the
//                   user cannot resize a form); Set_Colour(Colour);
//                   Centre_On_Screen(outer_width, outer_height); Move_Beside(owner) (beside
//                   it, inside its screen's work area: platform/placement.h);
//                   Set_Cancel_Button(button) (Escape in the form presses it);
//                   Set_Icon(name); Set_Tab_Order(controls); Add_Shortcut(letter, handler)
//                   (Ctrl+letter anywhere in the form but in a text box, which keeps its
//                   own keys); Show(); Hide(); Close();
//                   Is_Visible(); Is_Active(); and, overridden by a form, Activated() (the
//                   first show counts as the first activation, a click into the inactive form
//                   activates it before the click acts, and neither is counted twice) and
//                   Closing(). An owned form gives the activation back to its owner when it
//                   is hidden while active.
//   Label           Set_Caption(text) (an auto-sized label takes the size of its caption,
//                   up to Set_Max_Width; what showed the old caption is repainted whole);
//                   Set_Background(Colour); Set_Link_Look() (a hand over it); OnClick
//   Button          Set_Caption(text); OnClick (a click, or Space or Enter while focused)
//   CheckBox        Set_Caption(text); Caption(); Checked(); OnClick (after the switch turned)
//   GroupBox        Set_Caption(text)
//   Edit            Set_Text(text); Text(); Clear()
//   ComboBox        an editable drop-down list: Set_Items(texts); Select(text) (one of the
//                   items); Text(); OnChange (the user picked an item or typed);
//                   OnTextChange (the text changed in any way)
//   ListBox         Set_Items(texts); Selected() (the selected row, or -1); Set_Item_Height;
//                   OnKeyPress(character); Add_Menu_Item(caption, handler) (an item of its
//                   context menu, opened with the right button or the menu key; a tab in the
//                   caption puts what follows it, a shortcut's name, in a column of its own)
//   Panel, Bevel    a raised panel, a sunken frame or rule (BevelShape)
//   Image           Set_Picture(Picture)
//   Gauge           SetMaxValue; SetProgress; AddProgress (qt/gauge.h)
//
// Enable(control, enabled) enables or disables any control, whatever its class, as its
// Set_Enabled does; one disabled while it has the focus takes it back when enabled, on every
// back end (platform/enabling.h). A form's activations follow platform/form_activation.h.
// A form's On_Active_Window_Change(listener) tells which window of the program became active:
// one of its forms, another of its windows (a message box), or none (another application).
//
// Texts are UTF-8. The Qt back end (Linux) derives each class from its Qt widget, so tests
// can drive the controls with QtTest; the Win32 back end (Windows) wraps native controls.
#pragma once

#include <cstdint>

#include "platform/window.h"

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
inline constexpr Colour kSilver{0xC0, 0xC0, 0xC0};

// A font by family, with a family of about the same width for systems that lack it, and its
// character height in pixels or, with `pixels` 0, its size in points.
struct Font {
  const char* family;
  const char* look_alike;
  int pixels;
  bool bold = false;
  int points = 0;
};

enum class BevelShape { kBox, kHorizontalLine, kVerticalLine };

}  // namespace tallyhawk::platform

#ifdef _WIN32
#include "platform/win32/controls.h"
#else
#include "platform/qt/controls.h"
#endif
