// TForm1, the utilities main window: game type and player list with totals, View Player
// Rankings, the HTML report, player maintenance, links, Clear and Exit. Each handler reads its
// controls, calls the utilities core and writes its controls back. The window keeps its choices
// typed: the game type, the ranking and the criterion of Delete Players are taken from their
// boxes once, when the box changes, and the handlers use them as they are. A handler has no
// error handling of its own: the platform's boundary (platform/handler.h), through which every
// control, the activation, the key press, the shortcut and the menu reach it, shows a failure
// as the error report.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "env/env.h"
#include "platform/controls.h"
#include "stats/game_type.h"
#include "utilities/maintenance.h"
#include "utilities/player_list.h"
#include "utilities/ranking.h"
#include "utilities/report_settings.h"
#include "utilities/window/activation_watch.h"
#include "utilities/window/player_table.h"

namespace tallyhawk::hawkdesk {

class TForm2;

class TForm1 : public platform::Form {
 public:
  explicit TForm1(Env& env = Default_Env());

  // The rankings window, created after this one.
  void Set_Rankings_Window(TForm2* rankings) { rankings_ = rankings; }
  const PlayerTable& Player_Table() const { return player_table_; }
  // The current game type; nullptr for none, as at the start.
  const GameTypeInfo* GameType() const { return GameType_; }
  // True while View Player Rankings, Save or Delete Players runs.
  bool Busy() const { return busy_; }

  // Handlers, named after the control and the event that start them. Errors leave them: the
  // caller's boundary reports them.
  void ComboBox1Change();  // also the activation handler
  void ComboBox2Change();
  void Button5Click();  // "Refresh Players"
  void Button4Click();  // "View Player Rankings"
  void Button1Click();  // "Save"
  void Button9Click();  // "Clear"
  void Button3Click();  // "Delete Player Stats File"
  void Button6Click();  // "Delete Player"
  void Button8Click();  // "Delete Players"
  void ListBox1KeyPress(char key);
  void UndoClick();     // Ctrl+Z, and "Undo" of ListBox1's context menu
  void Label15Click();  // mail
  void Label6Click();   // "Support Forum"
  void Label17Click();  // "Tallyhawk Home Page"
  void Button2Click();  // "Exit"

  // Banner.
  platform::Panel* Panel1;
  platform::Image* Image1;
  platform::Label* Label18;
  // Credits and links.
  platform::Bevel* Bevel1;
  platform::Label* Label13;
  platform::Label* Label14;
  platform::Label* Label10;
  platform::Label* Label15;
  platform::Label* Label6;
  platform::Label* Label17;
  // " HTML File Creation ".
  platform::GroupBox* GroupBox1;
  platform::Label* Label9;
  platform::ComboBox* ComboBox1;
  platform::Label* Label16;
  platform::ComboBox* ComboBox3;
  platform::Label* Label5;
  platform::Edit* Edit2;
  platform::Button* Button9;
  platform::Label* Label7;
  platform::Label* Label8;
  platform::Edit* Edit1;
  platform::Button* Button1;
  // " Player Data Utilities".
  platform::GroupBox* GroupBox3;
  platform::ComboBox* ComboBox2;
  platform::Button* Button5;
  platform::Button* Button6;
  platform::Label* Label2;
  platform::Label* Label3;
  platform::Label* Label4;
  platform::Label* Label49;
  platform::Button* Button3;
  platform::Button* Button8;
  platform::Label* Label11;
  platform::Edit* Edit4;
  platform::Label* Label12;
  platform::ComboBox* ComboBox4;
  platform::ListBox* ListBox1;
  // Bottom row.
  platform::Button* Button2;
  platform::Gauge* Gauge1;
  platform::Button* Button4;

 protected:
  void Closing() override;

 private:
  void Create_Controls();
  void Connect_Handlers();
  void Window_Activated(const void* window);
  // Takes the ranking and the criterion that ComboBox3 and ComboBox4 name; none for a text
  // that names none.
  void Take_Rank_Key();
  void Take_Delete_Criterion();
  // Sets the game type named by `text` and what follows it, and lists its players; a text
  // that names no game type changes nothing. `other_box` is the game-type box set to follow.
  void Select_Game_Type(const std::string& text, platform::ComboBox* other_box);
  // Lists the players of the current game type's stats file with their totals: no players
  // when there is no such file, and none left shown when it cannot be read.
  void Refresh_Players();
  // Shows `list` and its totals.
  void Show_Players(PlayerList list);
  void Show_Totals(const PlayerList& list);
  // Sets Gauge1 to `position` of `count`.
  void Move_Gauge(std::uint32_t position, std::uint32_t count);
  // The ranking ComboBox3 names; none, after an information box that lists the valid texts,
  // when its text names none.
  std::optional<RankKey> Chosen_Rank_Key();
  // Moves Gauge1 and pumps pending messages as the ranked records go by, at the pace of a
  // ProgressPace.
  RankProgress Gauge_Progress();
  // Reads the settings of the credit, mail and link labels; a malformed settings file leaves
  // the defaults on the labels and is reported when a link is used.
  void Load_Settings();
  // Hands `target` to the shell, or throws the fault of the settings file.
  void Open_Link(const std::string& target);

  Env& env_;
  ReportSettings settings_;
  std::string settings_error_;  // the fault of the settings file read at start; empty for none
  TForm2* rankings_ = nullptr;
  const GameTypeInfo* GameType_ = nullptr;
  std::optional<RankKey> rank_key_;           // what ComboBox3 names
  std::optional<DeleteCriterion> criterion_;  // what ComboBox4 names
  std::vector<std::string> listed_names_;     // ListBox1's rows, as the stats file holds them
  PlayerTable player_table_;
  bool busy_ = false;
  ActivationWatch activation_watch_;
};

}  // namespace tallyhawk::hawkdesk
