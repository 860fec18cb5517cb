// The rankings window's layout: a grid of ten rows of labels under two- and three-line column
// headers, ruled by bevels, and the three buttons below.
#include <string>

#include "platform/handler.h"
#include "utilities/window/fonts.h"
#include "utilities/window/form2.h"

namespace tallyhawk::hawkdesk {
namespace {

// One grid column: where its labels stand and how they are numbered. The top comes from the row.
struct ColumnLayout {
  int first_label;  // number of the row 1 label
  int left;
};

// Indexed by TForm2::Column, so the entries must keep the order of that enum. Kills per game
// therefore stands fifth, between kills and deaths, although its label numbers, from 91, are the
// highest.
constexpr std::array<ColumnLayout, TForm2::kColumns> kColumnLayouts{{
    {1, 8},
    {11, 48},
    {21, 240},
    {31, 288},
    {91, 328},
    {41, 384},
    {51, 432},
    {61, 480},
    {71, 528},
    {81, 600},
}};
constexpr int kNameWidth = 185;  // the name column ends at the ruled line at 233

struct Header {
  const char* name;
  const char* text;
  int left;
  int top;
};

// A header of several lines is made of several labels with the same left edge: "Average", "Kills
// per" and "Game" all stand at 328, at the tops 16, 28 and 39.
constexpr Header kHeaders[] = {
    {"StaticText1", "Rank", 8, 40},         {"StaticText2", "Name", 48, 40},
    {"StaticText3", "Skill", 240, 24},      {"StaticText4", "Points", 240, 40},
    {"StaticText5", "Kills", 288, 40},      {"StaticText15", "Average", 328, 16},
    {"StaticText16", "Kills per", 328, 28}, {"StaticText17", "Game", 328, 39},
    {"StaticText6", "Deaths", 384, 40},     {"StaticText7", "Shots", 432, 24},
    {"StaticText8", "Fired", 432, 40},      {"StaticText9", "Shots", 480, 24},
    {"StaticText10", "Taken", 480, 40},     {"StaticText11", "Average", 528, 24},
    {"StaticText12", "Hit %", 528, 40},     {"StaticText13", "Games", 584, 24},
    {"StaticText14", "Played", 584, 40},
};

// The first rule belongs to the headers; the other nine separate the ten rows. The one at 80 lies
// between row 1 at 64 and row 2 at 88, the last at 264 between row 9 at 256 and row 10 at 280.
constexpr int kHorizontalRules[] = {48, 80, 104, 121, 144, 168, 192, 216, 240, 264};
// Nine rules between ten columns, each a few pixels left of the next column's text: 280 before
// Kills at 288, for example.
constexpr int kVerticalRules[] = {40, 233, 280, 320, 376, 424, 473, 520, 576};

// Row r's label of the kills-per-game column is numbered 91 for row 1 and 91 + r after it.
int Label_Number(TForm2::Column column, int row) {
  const int first = kColumnLayouts[column].first_label;
  // Row 2 gets 93 and row 10 gets 101; 92 is left out. The other columns count on without a gap,
  // so skill runs from 21 to 30 and no two cells share a number.
  if (column == TForm2::kKillsPerGame && row > 1) return first + row;
  return first + row - 1;
}

void Add_Rule(platform::Window* parent, platform::BevelShape shape, const platform::Rect& bounds) {
  (new platform::Bevel(parent, "", shape))->Set_Bounds(bounds);
}

// Leaves the caption to the caller, who sets it through the returned pointer.
platform::Label* Add_Label(platform::Window* parent, const std::string& name, int left, int top,
                           const platform::Font& font) {
  auto* label = new platform::Label(parent, name.c_str());
  label->Move_To(left, top);
  label->Set_Font(font);
  label->Set_Auto_Size(true);
  return label;
}

platform::Button* Add_Button(platform::Window* parent, const char* name, const char* caption,
                             const platform::Rect& bounds) {
  auto* button = new platform::Button(parent, name);
  button->Set_Bounds(bounds);
  button->Set_Font(Pixel_Font(kVerdana, 11));
  button->Set_Caption(caption);
  return button;
}

}  // namespace

// Creates every control and enters each cell in cells_; until it has run, Cell returns null
// pointers.
void TForm2::Create_Controls() {
  Set_Caption("Player Rankings");
  // Outer size 674 x 383: a 4-pixel frame on every side and a 19-pixel caption.
  Set_Client_Size(666, 356);
  Set_Font(Pixel_Font(kMsSansSerif, 11));

  GroupBox1 = new platform::GroupBox(this, "GroupBox1");
  GroupBox1->Set_Bounds({8, 8, 649, 297});
  GroupBox1->Set_Font(Pixel_Font(kVerdana, 11, true));

  // Rules first, so that the labels lie over them.
  for (int top : kHorizontalRules) {
    // Runs from 2 to 647 in a group 649 wide, so the rule stays clear of the frame on both sides.
    Add_Rule(GroupBox1, platform::BevelShape::kHorizontalLine, {2, top, 645, 2});
  }
  for (int left : kVerticalRules) {
    Add_Rule(GroupBox1, platform::BevelShape::kVerticalLine, {left, 16, 2, 277});
  }

  for (const Header& header : kHeaders) {
    Add_Label(GroupBox1, header.name, header.left, header.top, Pixel_Font(kVerdana, 9, true))
        ->Set_Caption(header.text);
  }

  for (int row = 1; row <= kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const auto which = static_cast<Column>(column);
      // Row 3 of the kills column, for example, becomes "Label33" at left 288 and top 64 + 24 * 2
      // = 112. Only the rank column is bold.
      platform::Label* label =
          Add_Label(GroupBox1, "Label" + std::to_string(Label_Number(which, row)),
                    kColumnLayouts[column].left, 64 + 24 * (row - 1),
                    Pixel_Font(kVerdana, 11, which == kRank));
      // Keeps a long name from running into the skill column at 240.
      if (which == kName) label->Set_Max_Width(kNameWidth);
      // Ranks can be read before any ranking is loaded; the other cells stay empty until Fill_Rows
      // writes them.
      label->Set_Caption(which == kRank ? std::to_string(row) : std::string());
      cells_[row - 1][column] = label;
    }
  }

  // The group ends at 8 + 297 = 305, so the buttons at 320 stand below it.
  Button3 = Add_Button(this, "Button3", "Previous 10", {8, 320, 89, 25});
  Button2 = Add_Button(this, "Button2", "Next 10", {104, 320, 97, 25});
  Button1 = Add_Button(this, "Button1", "Close", {296, 320, 75, 25});
  Set_Tab_Order({Button1, Button2, Button3});
  Button1->OnClick = platform::Handler(this, &TForm2::Button1Click);
  // Escape takes the same way as a click on "Close", so Button1Click also enables the paging
  // buttons again.
  Set_Cancel_Button(Button1);
  Button2->OnClick = platform::Handler(this, &TForm2::Button2Click);
  Button3->OnClick = platform::Handler(this, &TForm2::Button3Click);
}

}  // namespace tallyhawk::hawkdesk
