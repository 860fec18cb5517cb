// TForm1, the utilities main window: game type and player list with totals, View Player
// Rankings, the HTML report, player maintenance, links, Clear and Exit. Each handler reads its
// controls, calls the utilities core and writes its controls back. The window keeps its choices
// typed: the game type, the ranking and the criterion of Delete Players are taken from their
// boxes once, when the box changes, and the handlers use them as they are. A handler has no
// error handling of its own: the platform's boundary (platform/handler.h), through which every
// control, the activation and the key press reach it, shows a failure as the error report.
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
#include "utilities/game_type.h"
#include "utilities/maintenance.h"
#include "utilities/player_list.h"
#include "utilities/ranking.h"
#include "utilities/report_settings.h"
#include "utilities/window/activation_watch.h"
#include "utilities/window/form_label.h"
#include "utilities/window/player_table.h"

namespace tallyhawk::hawkdesk {

class TForm2;

class TForm1 : public QWidget {
  Q_OBJECT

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
  // Takes the ranking and the criterion that ComboBox3 and ComboBox4 name; none for a text
  // that names none.
  void Take_Rank_Key(const QString& text);
  void Take_Delete_Criterion(const QString& text);
  // Sets the game type named by `text` and what follows it, and lists its players; a text
  // that names no game type changes nothing. `other_box` is the game-type box set to follow.
  void Select_Game_Type(const QString& text, QComboBox* other_box);
  // Lists the players of the current game type's stats file with their totals: no players
  // when there is no such file, and none left shown when it cannot be read.
  void Refresh_Players();
  void Show_Totals(const PlayerList& list);
  // Sets Gauge1 to `position` of `count`.
  void Move_Gauge(std::uint32_t position, std::uint32_t count);
  // The ranking ComboBox3 names; none, after an information box that lists the valid texts,
  // when its text names none.
  std::optional<RankKey> Chosen_Rank_Key();
  // Moves Gauge1 and pumps pending messages for each ranked record.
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
  PlayerTable player_table_;
  bool busy_ = false;
  ActivationWatch activation_watch_;
};

}  // namespace tallyhawk::hawkdesk
