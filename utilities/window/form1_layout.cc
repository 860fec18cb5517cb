// The main window's layout: every control at its place, with its caption, font and colour, in
// the tab order of the form.
#include <cstdio>

#include "base/error.h"
#include "platform/picture.h"
#include "stats/game_type.h"
#include "stats/version.h"
#include "utilities/banner.h"
#include "utilities/maintenance.h"
#include "utilities/ranking.h"
#include "utilities/report_settings.h"
#include "utilities/window/fonts.h"
#include "utilities/window/form1.h"

namespace tallyhawk::hawkdesk {
namespace {

using platform::Rect;

// Default font of the helpers below: a control placed without a font argument gets Verdana 8.
constexpr platform::Font kWindowFont = Point_Font(kVerdana, 8);

// Returns the control it was given, with its own type, so that creating, placing and assigning to
// the member fit in one expression: a new platform::Edit comes back as Edit*, not as a base class
// pointer.
template <typename Control>
Control* Place(Control* control, const Rect& bounds, const platform::Font& font = kWindowFont) {
  control->Set_Bounds(bounds);
  control->Set_Font(font);
  return control;
}

// Takes a position but no size: with auto size on, the label follows its caption. A caller that
// needs a fixed box has to turn auto size off afterwards, as is done for Label18.
platform::Label* Add_Label(platform::Window* parent, const char* name, int left, int top,
                           const std::string& caption, const platform::Font& font = kWindowFont) {
  auto* label = new platform::Label(parent, name);
  label->Move_To(left, top);
  label->Set_Font(font);
  label->Set_Auto_Size(true);
  label->Set_Caption(caption);
  return label;
}

// Takes no font: Place falls back on kWindowFont. A button that is to look different is changed
// after it has been created.
platform::Button* Add_Button(platform::Window* parent, const char* name, const char* caption,
                             const Rect& bounds) {
  auto* button = Place(new platform::Button(parent, name), bounds);
  button->Set_Caption(caption);
  return button;
}

// A box that offers the texts of `entries` in a drop-down list and also takes typed text.
template <std::size_t N, typename Entry>
platform::ComboBox* Add_Choice_Box(platform::Window* parent, const char* name, const Rect& bounds,
                                   const std::array<Entry, N>& entries, const char* shown,
                                   const platform::Font& font = kWindowFont) {
  auto* box = Place(new platform::ComboBox(parent, name), bounds, font);
  std::vector<std::string> items;
  for (const Entry& entry : entries) items.emplace_back(entry.text);
  // The list is filled before Select names the text to start with. Each caller passes a text meant
  // to be found among the entries it hands over.
  box->Set_Items(items);
  box->Select(shown);
  return box;
}

platform::Edit* Add_Edit(platform::Window* parent, const char* name, const Rect& bounds,
                         const std::string& text = {}, const platform::Font& font = kWindowFont) {
  auto* edit = Place(new platform::Edit(parent, name), bounds, font);
  edit->Set_Text(text);
  return edit;
}

// All links share the left edge 440 of the credit labels, so a caller chooses only the top.
platform::Label* Add_Link(platform::Window* parent, const char* name, int top,
                          const std::string& caption) {
  platform::Label* link = Add_Label(parent, name, 440, top, caption, Point_Font(kVerdana, 8, true));
  link->Set_Link_Look();
  return link;
}

// The banner, decoded from the bytes built into the program. A picture that cannot be decoded
// leaves the banner empty; the window works without it.
void Show_Banner(platform::Image* image) {
  // Only Error is caught here; another kind of exception still leaves Create_Controls. The message
  // goes to stderr, so the user sees no box about the picture.
  try {
    image->Set_Picture(platform::Decode_Jpeg(Banner_Jpeg()));
  } catch (const Error& error) {
    std::fprintf(stderr, "banner picture: %s\n", error.what());
  }
}

}  // namespace

// Builds the window from the top down, each parent before its children, because a child's
// constructor takes the parent's pointer. The credit and mail labels copy what settings_ holds at
// this moment, so the settings have to be in place before the call. Coordinates are relative to
// the parent, not to the window.
void TForm1::Create_Controls() {
  // The caption is joined by the compiler from adjacent literals, so TALLYHAWK_VERSION has to
  // expand to a string literal; a variable would not compile here.
  Set_Caption("Tallyhawk  Version " TALLYHAWK_VERSION);
  Set_Icon("hawkdesk");
  Fix_Client_Size(642, 420);
  Set_Colour(platform::kSilver);
  Set_Font_Colour(platform::kBlack);
  Set_Font(kWindowFont);

  // Image1 sits inside Panel1 with a margin: 8 + 401 leaves 8 of the 417 pixels at the right, and
  // 8 + 121 leaves 9 of the 138 at the bottom.
  Panel1 = Place(new platform::Panel(this, "Panel1"), {8, 3, 417, 138});
  Image1 = Place(new platform::Image(Panel1, "Image1"), {8, 8, 401, 121});
  Show_Banner(Image1);
  Label18 = Add_Label(Panel1, "Label18", 120, 24, "Version " TALLYHAWK_VERSION,
                      Point_Font(kVerdana, 8, true));
  // Add_Label has turned auto size on. It goes off before the bounds are set, so that the black
  // box over the banner stays 73 x 13 whatever the length of the version text.
  Label18->Set_Auto_Size(false);
  Label18->Set_Bounds({120, 24, 73, 13});
  Label18->Set_Background(platform::kBlack);
  Label18->Set_Font_Colour(platform::kRed);

  // The box covers 432 to 633 across and 8 to 137 down. The six labels that follow are children of
  // the window, not of the bevel, and stand inside it only by their coordinates: moving the box
  // means moving them too.
  Bevel1 =
      Place(new platform::Bevel(this, "Bevel1", platform::BevelShape::kBox), {432, 8, 201, 129});
  Label13 = Add_Label(this, "Label13", 440, 16, "Tallyhawk for Rogue Spear",
                      Point_Font(kVerdana, 8, true));
  Label14 = Add_Label(this, "Label14", 440, 32, settings_.CreditText);
  Label10 = Add_Label(this, "Label10", 440, 48, "Links:");
  Label15 = Add_Link(this, "Label15", 64, settings_.MailAddress);
  Label6 = Add_Link(this, "Label6", 80, "Support Forum");
  Label17 = Add_Link(this, "Label17", 96, "Tallyhawk Home Page");

  GroupBox1 = Place(new platform::GroupBox(this, "GroupBox1"), {8, 152, 249, 217},
                    Point_Font(kMsSansSerif, 8, true));
  GroupBox1->Set_Caption(" HTML File Creation ");
  Label9 = Add_Label(GroupBox1, "Label9", 8, 24, "Select Game Type:");
  // ComboBox1 and ComboBox2 offer the same kGameTypes and start on the same text, so they agree
  // from the beginning. The text alone sets no game type: GameType_ is still nullptr until a
  // handler takes it from a box.
  ComboBox1 = Add_Choice_Box(GroupBox1, "ComboBox1", {8, 40, 121, 21}, kGameTypes, "Adversarial",
                             Point_Font(kMsSansSerif, 8));
  Label16 = Add_Label(GroupBox1, "Label16", 136, 24, "Rank Players by:");
  ComboBox3 = Add_Choice_Box(GroupBox1, "ComboBox3", {136, 40, 105, 21}, kRankKeys, "Skill Points");
  Label5 = Add_Label(GroupBox1, "Label5", 8, 80, "Add Comment to html:");
  // The empty braces stand for the text, and are written out only so that the font argument can
  // follow; the comment box starts empty.
  Edit2 = Add_Edit(GroupBox1, "Edit2", {8, 101, 145, 21}, {}, Point_Font(kMsSansSerif, 8));
  Button9 = Add_Button(GroupBox1, "Button9", "Clear", {160, 98, 75, 25});
  Label7 = Add_Label(GroupBox1, "Label7", 8, 144, "Enter file name below, then press Save",
                     Point_Font(kMsSansSerif, 8));
  Label8 = Add_Label(GroupBox1, "Label8", 8, 160, "(example: MyStats.html )",
                     Point_Font(kMsSansSerif, 8));
  Edit1 = Add_Edit(GroupBox1, "Edit1", {8, 179, 145, 21}, "Tallyhawk.html");
  Button1 = Add_Button(GroupBox1, "Button1", "Save", {160, 176, 75, 25});
  Button1->Set_Font_Colour(platform::kSilver);

  // Lines up with its neighbours: the top 152 and height 217 are those of GroupBox1, and the right
  // edge, 288 + 345 = 633, is that of Bevel1.
  GroupBox3 = Place(new platform::GroupBox(this, "GroupBox3"), {288, 152, 345, 217},
                    Point_Font(kVerdana, 8, true));
  GroupBox3->Set_Caption(" Player Data Utilities");
  ComboBox2 = Add_Choice_Box(GroupBox3, "ComboBox2", {208, 16, 113, 21}, kGameTypes, "Adversarial");
  Button5 = Add_Button(GroupBox3, "Button5", "Refresh Players", {208, 48, 113, 25});
  Button6 = Add_Button(GroupBox3, "Button6", "Delete Player", {208, 80, 113, 25});
  Label2 = Add_Label(GroupBox3, "Label2", 208, 112, "Total Players: 0", Point_Font(kVerdana, 7));
  Label3 = Add_Label(GroupBox3, "Label3", 208, 128, "Total Kills: 0", Point_Font(kVerdana, 7));
  Label4 = Add_Label(GroupBox3, "Label4", 208, 144, "Total Deaths: 0", Point_Font(kVerdana, 7));
  // Starts without text, so nothing shows until a caption is set. Its place is the gap between the
  // list and Button3: the list ends at 168 + 97 = 265 in the window, which is 113 in this group,
  // and the button starts at 136.
  Label49 = Add_Label(GroupBox3, "Label49", 48, 120, "");
  Label49->Set_Font_Colour(platform::kRed);
  Button3 = Add_Button(GroupBox3, "Button3", "Delete Player Stats File", {8, 136, 193, 25});
  // This button and the four controls after it read as one sentence across the row: "Delete
  // Players With [number] or Less [criterion]". Edit4 starts empty, so no limit is offered by
  // default.
  Button8 = Add_Button(GroupBox3, "Button8", "Delete Players", {8, 176, 97, 25});
  Label11 = Add_Label(GroupBox3, "Label11", 112, 188, "With");
  Edit4 = Add_Edit(GroupBox3, "Edit4", {144, 181, 33, 21});
  Label12 = Add_Label(GroupBox3, "Label12", 184, 188, "or Less");
  ComboBox4 =
      Add_Choice_Box(GroupBox3, "ComboBox4", {232, 181, 105, 21}, kDeleteCriteria, "Skill Points");

  // The list belongs to the window, over the player data group's frame.
  ListBox1 = Place(new platform::ListBox(this, "ListBox1"), {296, 168, 193, 97});
  // At 13 pixels a row, the list's height of 97 has room for seven full rows (91 pixels).
  ListBox1->Set_Item_Height(13);

  Button2 = Add_Button(this, "Button2", "Exit", {8, 384, 129, 25});
  // Fills the space between the two buttons of the bottom row: Exit ends at 137, the gauge runs
  // from 154 to 409, and Button4 starts at 424. It starts hidden.
  Gauge1 = Place(new platform::Gauge(this, "Gauge1"), {154, 392, 255, 17});
  Gauge1->Set_Visible(false);
  Button4 = Add_Button(this, "Button4", "View Player Rankings", {424, 384, 209, 25});

  // Has to come after the last control is created: the member pointers have no initialiser in the
  // class and hold nothing usable before. The order is that of the keyboard, not of the creation
  // above.
  Set_Tab_Order({Button2, Button1, Edit1, ComboBox1, Edit2, ComboBox3, Button9, Button3, Button5,
                 Button6, ComboBox2, Button8, Edit4, ComboBox4, ListBox1, Button4});
  ListBox1->Focus();  // not Exit, which Space would press
  // Repeats the size given to Fix_Client_Size; change the two together, or the window is centred
  // for the wrong size.
  Centre_On_Screen(642, 420);
}

}  // namespace tallyhawk::hawkdesk
