// TForm2, the rankings window: the ranked players of the player table ten ranks a page, paged
// with "Next 10" and "Previous 10". It is created hidden; View Player Rankings of the main
// window fills the table and asks this window, step by step, to show the ranking. It only
// reads the table, and the main window never writes its controls.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/controls.h"
#include "utilities/window/player_table.h"

namespace tallyhawk::hawkdesk {

class TForm2 : public platform::Form {
 public:
  static constexpr int kRows = 10;
  // The grid's columns, left to right.
  enum Column {
    kRank,
    kName,
    kSkill,
    kKills,
    kKillsPerGame,
    kDeaths,
    kFired,
    kTaken,
    kHitper,
    kGames,
    kColumns
  };

  // `main_window` owns this window: it gets the activation back when this window is hidden
  // while it is active (by "Close" or the close box).
  TForm2(const PlayerTable& table, platform::Form* main_window);

  // Shows the first page, making the window visible beside the main window (without moving
  // or raising it when it is visible already). Also runs on every activation of the window.
  void FormActivate();
  // The steps of View Player Rankings here: it begins (paging is enabled), its ranking starts
  // (the rank column shows 1 to 10), and its ranking is loaded into the table (Open_Ranking).
  void Begin_Ranking();
  void Number_Ranks();
  // Puts `caption` over the ranking just loaded into the table and shows the window at its
  // first page; "Next 10" and "Previous 10" are disabled for fewer than ten ranks.
  void Open_Ranking(const std::string& caption);
  // Puts `caption` over the ranking just loaded into the table; an open window shows its first
  // page anew, so that caption and rows always name the same players.
  void Show_Ranking(const std::string& caption);
  void Button1Click();  // "Close", also Escape
  void Button2Click();  // "Next 10"
  void Button3Click();  // "Previous 10"

  std::int32_t PageOffset() const { return PageOffset_; }
  // The label of row `row` (1..10) in `column`.
  platform::Label* Cell(int row, Column column) const { return cells_[row - 1][column]; }

  platform::GroupBox* GroupBox1;
  platform::Button* Button1;  // "Close"
  platform::Button* Button2;  // "Next 10"
  platform::Button* Button3;  // "Previous 10"

 protected:
  // A click into the inactive window activates it, and so shows the first page, before the
  // click reaches its button: "Next 10" then shows ranks 11 to 20.
  void Activated() override { FormActivate(); }

 private:
  void Create_Controls();
  // Fills the ten rows from the positions after PageOffset; kills-per-game cells that have
  // no figure to show get `kills_per_game_preset`.
  void Fill_Rows(const std::string& kills_per_game_preset);

  const PlayerTable& table_;
  platform::Form* main_window_;
  std::int32_t PageOffset_ = 0;
  std::array<std::array<platform::Label*, kColumns>, kRows> cells_{};
};

}  // namespace tallyhawk::hawkdesk
