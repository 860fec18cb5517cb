// TForm1, the utilities main window: game type and player list with totals, View Player
// Rankings, the HTML report, player maintenance, links, Clear and Exit. Each handler reads its
// controls, calls the utilities core and writes its controls back; every handler body runs
// inside the platform's error boundary, which shows a failure as the error report.
#pragma once

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/gauge.h"
#include "stats/env.h"
#include "stats/game_type.h"
#include "utilities/player_list.h"
#include "utilities/ranking.h"
#include "utilities/report_settings.h"
#include "utilities/window/activation_watch.h"
#include "utilities/window/form_label.h"
#include "utilities/window/player_table.h"

namespace tallyhawk::desk {

class TForm2;

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(Env& env = Default_Env());

  // The rankings window, created after this one.
  void Set_Rankings_Window(TForm2* rankings) { rankings_ = rankings; }
  const PlayerTable& Player_Table() const { return player_table_; }
  // The current game type: "", "Adversarial" or "Cooperative".
  const QString& GameType() const { return GameType_; }
  // True while View Player Rankings, Save or Delete Players runs.
  bool Busy() const { return busy_; }

  // Handlers, named after the control and the event that start them.
  void ComboBox1Change();  // also the activation handler
  void ComboBox2Change();
  void Button5Click();  // "Refresh Players"
  void Button4Click();  // "View Player Rankings"
  void Button1Click();  // "Save"
  void Button9Click();  // "Clear"
  void Button3Click();  // "Delete Player Stats File"
  void Button6Click();  // "Delete Player"
  void Button8Click();  // "Delete Players"
  void ListBox1KeyPress(QChar key);
  void Label15Click();  // mail
  void Label6Click();   // "Support Forum"
  void Label17Click();  // "Tallyhawk Home Page"
  void Button2Click();  // "Exit"

  // Banner.
  QFrame* Panel1;
  QLabel* Image1;
  FormLabel* Label18;
  // Credits and links.
  QFrame* Bevel1;
  FormLabel* Label13;
  FormLabel* Label14;
  FormLabel* Label10;
  FormLabel* Label15;
  FormLabel* Label6;
  FormLabel* Label17;
  // " HTML File Creation ".
  QGroupBox* GroupBox1;
  FormLabel* Label9;
  QComboBox* ComboBox1;
  FormLabel* Label16;
  QComboBox* ComboBox3;
  FormLabel* Label5;
  QLineEdit* Edit2;
  QPushButton* Button9;
  FormLabel* Label7;
  FormLabel* Label8;
  QLineEdit* Edit1;
  QPushButton* Button1;
  // " Player Data Utilities".
  QGroupBox* GroupBox3;
  QComboBox* ComboBox2;
  QPushButton* Button5;
  QPushButton* Button6;
  FormLabel* Label2;
  FormLabel* Label3;
  FormLabel* Label4;
  FormLabel* Label49;
  QPushButton* Button3;
  QPushButton* Button8;
  FormLabel* Label11;
  QLineEdit* Edit4;
  FormLabel* Label12;
  QComboBox* ComboBox4;
  QListWidget* ListBox1;
  // Bottom row.
  QPushButton* Button2;
  platform::Gauge* Gauge1;
  QPushButton* Button4;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Create_Controls();
  void Connect_Handlers();
  void Window_Activated(QWindow* window);
  // Sets the game type named by `text` and what follows it, and lists its players; a text
  // that names no game type changes nothing. `other_box` is the game-type box set to follow.
  void Select_Game_Type(const QString& text, QComboBox* other_box);
  // Lists the players of the current game type's stats file with their totals: no players
  // when there is no such file, and none left shown when it cannot be read.
  void Refresh_Players();
  void Show_Totals(const PlayerList& list);
  // The stats file of the current game type; empty when none is selected.
  std::string Stats_Path() const;
  // Sets Gauge1 to `position` of `count`.
  void Move_Gauge(std::uint32_t position, std::uint32_t count);
  // The RankKey that ComboBox3 names; none, after an information box that lists the valid
  // texts, when its text names no key.
  std::optional<RankKey> Chosen_Rank_Key();
  // Moves Gauge1 and pumps pending messages for each ranked record.
  RankProgress Gauge_Progress();
  // Ranks the stats file of `type` by `key` into the player table, moving Gauge1 and pumping
  // messages per record; false when the file does not exist.
  bool Rank_Players(const GameTypeInfo& type, RankKey key);
  // Puts the ranking of `type` into the player table, and its name over the rankings window,
  // so that the window never shows one game type's players under the other's name.
  void Load_Player_Table(const GameTypeInfo& type, std::vector<PlayerRecord> ranked);
  // Reads the settings of the credit, mail and link labels; a malformed settings file leaves
  // the defaults on the labels and is reported when a link is used.
  void Load_Settings();
  // Hands `target` to the shell, or reports the fault of the settings file.
  void Open_Link(const std::string& target);
  // Delete Player: blanks the selected player's records and lists the players anew.
  void Delete_Selected_Player();

  Env& env_;
  ReportSettings settings_;
  std::string settings_error_;  // the fault of the settings file read at start; empty for none
  TForm2* rankings_ = nullptr;
  QString GameType_;
  PlayerTable player_table_;
  bool busy_ = false;
  ActivationWatch activation_watch_;
};

}  // namespace tallyhawk::desk
