// TForm1's layout: every control at its place, with its caption and font, and the wiring of
// the handlers. Positions are in pixels of the client area (the labels: of GroupBox1).
#include "platform/handler.h"
#include "recorder/window/form1.h"
#include "stats/version.h"

namespace tallyhawk::hawkrec {
namespace {

using platform::Button;
using platform::CheckBox;
using platform::Font;
using platform::GroupBox;
using platform::Label;

constexpr int kOuterWidth = 329;
constexpr int kOuterHeight = 170;

// The form's fonts, 11 pixels high: by name where installed, else a look-alike of about the
// same width (DejaVu Sans is Verdana's; the condensed cut is MS Sans Serif's).
constexpr Font kVerdana{"Verdana", "DejaVu Sans", 11};
constexpr Font kVerdanaBold{"Verdana", "DejaVu Sans", 11, true};
constexpr Font kMsSansSerif{"MS Sans Serif", "DejaVu Sans Condensed", 11};

}  // namespace

TForm1::TForm1(Env& env)
    : Form("Form1"),
      CheckBox1(new CheckBox(this, "CheckBox1")),
      Button1(new Button(this, "Button1")),
      Button2(new Button(this, "Button2")),
      GroupBox1(new GroupBox(this, "GroupBox1")),
      Label2(new Label(GroupBox1, "Label2")),
      Label1(new Label(GroupBox1, "Label1")),
      Button3(new Button(this, "Button3")),
      env_(env) {
  Lay_Out();
  Connect_Handlers();
}

void TForm1::Lay_Out() {
  Set_Caption("Tallyhawk " TALLYHAWK_VERSION);
  Set_Icon("hawkrec");
  Set_Font(kMsSansSerif);
  Set_Client_Size(kClientWidth, kClientHeight);
  Centre_On_Screen(kOuterWidth, kOuterHeight);

  GroupBox1->Set_Bounds({8, 8, 305, 129});
  GroupBox1->Set_Caption(" Tallyhawk Recorder ");
  GroupBox1->Set_Font(kVerdanaBold);

  Label2->Set_Bounds({8, 56, 136, 13});
  Label2->Set_Caption("Rogue Spear Directory:");
  Label2->Set_Font(kVerdana);

  Label1->Set_Bounds({8, 72, 0, 13});
  Label1->Set_Font(kMsSansSerif);
  Label1->Set_Auto_Size(true);
  Label1->Set_Caption(kSetupPrompt);

  CheckBox1->Set_Bounds({16, 32, 209, 17});
  CheckBox1->Set_Font(kVerdanaBold);
  Show_Switch(kOffCaption, platform::kBlack);

  Button1->Set_Bounds({232, 104, 75, 25});
  Button1->Set_Caption("Exit");
  Button1->Set_Font(kVerdana);

  Button2->Set_Bounds({16, 104, 129, 25});
  Button2->Set_Caption("Tallyhawk Utilities");
  Button2->Set_Font(kVerdana);

  Button3->Set_Bounds({152, 104, 75, 25});
  Button3->Set_Caption("Setup");
  Button3->Set_Font(kMsSansSerif);
}

void TForm1::Connect_Handlers() {
  CheckBox1->OnClick = platform::Handler(this, &TForm1::CheckBox1Click);
  Button1->OnClick = platform::Handler(this, &TForm1::Button1Click);
  Button2->OnClick = platform::Handler(this, &TForm1::Button2Click);
  Button3->OnClick = platform::Handler(this, &TForm1::Button3Click);
}

void TForm1::Show_Switch(const char* caption, platform::Colour font_colour) {
  CheckBox1->Set_Font_Colour(font_colour);
  CheckBox1->Set_Caption(caption);
}

}  // namespace tallyhawk::hawkrec
