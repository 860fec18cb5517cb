/*
 * Shows one page of ten ranks from the player table and moves through it by PageOffset_, the
 * number of ranks before the page. Every change of page ends in Fill_Rows, which reads the table
 * afresh, so the window keeps no copy of the records. A new ranking comes in through Open_Ranking
 * or Show_Ranking after the table has been loaded; activation goes back to the first page.
 */
#include "utilities/window/form2.h"

#include <limits>
#include <string>

#include "base/latin1.h"
#include "platform/application.h"
#include "utilities/kills_per_game.h"

namespace tallyhawk::hawkdesk {
namespace {

std::string Number(std::int64_t value) { return std::to_string(value); }

}  // namespace

// The table is held by reference and must outlive this window. Create_Controls fills cells_, which
// Fill_Rows needs.
TForm2::TForm2(const PlayerTable& table, platform::Form* main_window)
    : Form("TForm2", main_window), table_(table), main_window_(main_window) {
  Create_Controls();
}

void TForm2::FormActivate() {
  if (!Is_Visible()) {
    Move_Beside(*main_window_);
    Show();
  }
  PageOffset_ = 0;
  Fill_Rows({});
  Button3->Set_Enabled(false);
}

void TForm2::Begin_Ranking() {
  Button2->Set_Enabled(true);
  Button3->Set_Enabled(true);
}

void TForm2::Number_Ranks() {
  for (int row = 1; row <= kRows; ++row) Cell(row, kRank)->Set_Caption(Number(row));
}

void TForm2::Open_Ranking(const std::string& caption) {
  Show_Ranking(caption);
  // FormActivate below disables only Button3, so Button2 stays disabled for a short ranking.
  if (table_.LoadedCount() < kRows) {
    Button2->Set_Enabled(false);
    Button3->Set_Enabled(false);
    platform::Process_Messages();
  }
  FormActivate();
}

void TForm2::Show_Ranking(const std::string& caption) {
  GroupBox1->Set_Caption(caption);
  if (Is_Visible()) FormActivate();
}

void TForm2::Button1Click() {
  Hide();
  Button2->Set_Enabled(true);
  Button3->Set_Enabled(true);
}

void TForm2::Button2Click() {
  // Past the last page a 32-bit rank number can show, "Next 10" stays where it is.
  if (PageOffset_ > std::numeric_limits<std::int32_t>::max() - 2 * kRows) return;
  Button3->Set_Enabled(true);
  // The highest offset that passes the check is 2147483620; it becomes 2147483630, whose last
  // rank, 2147483640, still fits.
  PageOffset_ += kRows;
  Fill_Rows("0");
}

void TForm2::Button3Click() {
  if (PageOffset_ == 0) return;  // already on the first page
  PageOffset_ -= kRows;
  // From offset 10 the step leads to 0, and the button goes off.
  Button3->Set_Enabled(PageOffset_ >= 1);
  Fill_Rows("0");
}

void TForm2::Fill_Rows(const std::string& kills_per_game_preset) {
  for (int row = 1; row <= kRows; ++row) {
    const std::int64_t position = std::int64_t{PageOffset_} + row;
    Cell(row, kRank)->Set_Caption(Number(position));
    const PlayerRecord* record = table_.At(position);
    // Stands in for a rank beyond the table, so that such a row overwrites what the previous page
    // left there.
    const PlayerRecord blank_row;
    const PlayerRecord& shown = record ? *record : blank_row;
    Cell(row, kName)->Set_Caption(Latin1_To_Utf8(shown.name_view()));
    Cell(row, kSkill)->Set_Caption(Number(shown.skill()));
    Cell(row, kKills)->Set_Caption(Number(shown.kills()));
    Cell(row, kDeaths)->Set_Caption(Number(shown.deaths()));
    Cell(row, kFired)->Set_Caption(Number(shown.fired()));
    Cell(row, kTaken)->Set_Caption(Number(shown.taken()));
    Cell(row, kHitper)->Set_Caption(Number(shown.hitper()));
    Cell(row, kGames)->Set_Caption(Number(shown.games()));
    // Without kills the cell is empty after activation and "0" after paging.
    Cell(row, kKillsPerGame)
        ->Set_Caption(shown.kills() != 0 ? KillsPerGameText(Kills_Per_Game(shown))
                                         : kills_per_game_preset);
  }
}

}  // namespace tallyhawk::hawkdesk
