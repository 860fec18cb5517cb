// The Win32 group box in this process, under the window programs' manifest: a themed button
// inside it has the box drawn into its own device context before its text, and must keep its
// own font for the text.
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/application.h"
#include "platform/win32/controls.h"

namespace tallyhawk::platform {
namespace {

TEST(Win32GroupBoxTest, DrawingTheBoxIntoAnotherContextLeavesThatContextsFont) {
  int argc = 0;
  Application application(argc, nullptr, "org.tallyhawk.tests");
  Form form("Form1");
  auto* box = new GroupBox(&form, "GroupBox1");  // the form owns it
  box->Set_Bounds({8, 8, 200, 100});
  box->Set_Font({"Verdana", "DejaVu Sans", 11, true});
  box->Set_Caption("Box");

  const HDC dc = CreateCompatibleDC(nullptr);
  const HBITMAP bitmap = CreateCompatibleBitmap(dc, 200, 100);
  const HGDIOBJ previous_bitmap = SelectObject(dc, bitmap);
  const HFONT button_font =
      CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Verdana");
  const HGDIOBJ previous_font = SelectObject(dc, button_font);

  SendMessageW(box->Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), button_font) << "the box's font was left selected";

  SelectObject(dc, previous_font);
  SelectObject(dc, previous_bitmap);
  DeleteObject(button_font);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

}  // namespace
}  // namespace tallyhawk::platform
