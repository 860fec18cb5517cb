#include "utilities/window/form1.h"

#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <algorithm>
#include <ctime>
#include <initializer_list>
#include <limits>
#include <vector>

#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/handler.h"
#include "platform/shell.h"
#include "stats/error.h"
#include "stats/game_type.h"
#include "stats/stats_file.h"
#include "utilities/html_report.h"
#include "utilities/maintenance.h"
#include "utilities/player_list.h"
#include "utilities/ranking.h"
#include "utilities/report_settings.h"
#include "utilities/window/form2.h"

namespace tallyhawk::hawkdesk {
namespace {

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Names are single-byte texts, shown and matched byte for byte.
QString Name_Text(const std::string& name) { return QString::fromLatin1(name); }
std::string Name_Bytes(const QString& text) { return text.toLatin1().toStdString(); }

// Shows `text`, one of the box's own items, in a game-type box.
void Show_Choice(QComboBox* box, const QString& text) {
  box->setCurrentIndex(box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

// The caption of the rankings window over a ranking of `type`.
QString Ranking_Caption(const GameTypeInfo& type) {
  return " " + Text(type.text) + " Player Rankings ";
}

// One long action of the window: while it lives the busy flag is set and `controls` are
// disabled; however the action ends, they are enabled again and the gauge is hidden at 0.
class ActionScope {
 public:
  ActionScope(bool& busy, platform::Gauge* gauge, std::initializer_list<QWidget*> controls)
      : busy_(busy), gauge_(gauge), controls_(controls) {
    busy_ = true;
    for (QWidget* control : controls_) control->setEnabled(false);
  }
  ~ActionScope() {
    for (QWidget* control : controls_) control->setEnabled(true);
    gauge_->hide();
    gauge_->SetProgress(0);
    busy_ = false;
  }
  ActionScope(const ActionScope&) = delete;
  ActionScope& operator=(const ActionScope&) = delete;

 private:
  bool& busy_;
  platform::Gauge* gauge_;
  std::vector<QWidget*> controls_;
};

}  // namespace

TForm1::TForm1(Env& env) : env_(env) {
  Load_Settings();
  Create_Controls();
  Connect_Handlers();
}

void TForm1::Connect_Handlers() {
  using platform::Handler;
  connect(ComboBox1, &QComboBox::activated, this, Handler(this, &TForm1::ComboBox1Change));
  connect(ComboBox1->lineEdit(), &QLineEdit::textEdited, this,
          Handler(this, &TForm1::ComboBox1Change));
  connect(ComboBox2, &QComboBox::activated, this, Handler(this, &TForm1::ComboBox2Change));
  connect(ComboBox2->lineEdit(), &QLineEdit::textEdited, this,
          Handler(this, &TForm1::ComboBox2Change));
  connect(ComboBox3, &QComboBox::currentTextChanged, this, &TForm1::Take_Rank_Key);
  connect(ComboBox4, &QComboBox::currentTextChanged, this, &TForm1::Take_Delete_Criterion);
  connect(Button5, &QPushButton::clicked, this, Handler(this, &TForm1::Button5Click));
  connect(Button4, &QPushButton::clicked, this, Handler(this, &TForm1::Button4Click));
  connect(Button1, &QPushButton::clicked, this, Handler(this, &TForm1::Button1Click));
  connect(Button9, &QPushButton::clicked, this, Handler(this, &TForm1::Button9Click));
  connect(Button3, &QPushButton::clicked, this, Handler(this, &TForm1::Button3Click));
  connect(Button6, &QPushButton::clicked, this, Handler(this, &TForm1::Button6Click));
  connect(Button8, &QPushButton::clicked, this, Handler(this, &TForm1::Button8Click));
  connect(Button2, &QPushButton::clicked, this, Handler(this, &TForm1::Button2Click));
  connect(Label15, &FormLabel::Clicked, this, Handler(this, &TForm1::Label15Click));
  connect(Label6, &FormLabel::Clicked, this, Handler(this, &TForm1::Label6Click));
  connect(Label17, &FormLabel::Clicked, this, Handler(this, &TForm1::Label17Click));
  ListBox1->installEventFilter(this);
  connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &TForm1::Window_Activated);
  Take_Rank_Key(ComboBox3->currentText());
  Take_Delete_Criterion(ComboBox4->currentText());
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ListBox1 && event->type() == QEvent::KeyPress) {
    const QString typed = static_cast<QKeyEvent*>(event)->text();
    if (typed.size() == 1) {
      platform::Run_Handler(this, [this, key = typed.front()] { ListBox1KeyPress(key); });
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TForm1::Window_Activated(QWindow* window) {
  const QWindow* rankings = rankings_ ? rankings_->windowHandle() : nullptr;
  if (!activation_watch_.Activated(window, windowHandle(), rankings)) return;
  if (busy_) return;  // a ranking runs: the list and the player table are its own
  platform::Run_Handler(this, [this] { ComboBox1Change(); });
}

void TForm1::closeEvent(QCloseEvent* event) {
  event->accept();
  platform::Quit();
}

void TForm1::Take_Rank_Key(const QString& text) { rank_key_ = Find_Rank_Key(text.toStdString()); }

void TForm1::Take_Delete_Criterion(const QString& text) {
  criterion_ = Find_Delete_Criterion(text.toStdString());
}

// Player list and totals.

void TForm1::ComboBox1Change() { Select_Game_Type(ComboBox1->currentText(), ComboBox2); }

void TForm1::ComboBox2Change() { Select_Game_Type(ComboBox2->currentText(), ComboBox1); }

void TForm1::Button5Click() { Refresh_Players(); }

void TForm1::Select_Game_Type(const QString& text, QComboBox* other_box) {
  const GameTypeInfo* type = Find_Game_Type(text.toStdString());
  if (type == nullptr) return;
  GameType_ = type;
  Show_Choice(other_box, Text(type->text));
  Edit1->setText(Text(type->html_file));
  Label49->SetCaption(Text(type->players_caption));
  Refresh_Players();
}

void TForm1::Refresh_Players() {
  ListBox1->clear();
  Show_Totals(PlayerList{});  // a file that cannot be read shows no players
  if (GameType_ == nullptr) return;
  // No stats file: no game of this type recorded yet, so no players.
  const PlayerList list =
      Read_Player_List(env_, std::string(GameType_->stats_file)).value_or(PlayerList{});
  QStringList names;
  names.reserve(static_cast<qsizetype>(list.names.size()));
  for (const std::string& name : list.names) names << Name_Text(name);
  ListBox1->addItems(names);
  Show_Totals(list);
}

void TForm1::Show_Totals(const PlayerList& list) {
  Label2->SetCaption("Total Players: " + QString::number(list.players));
  Label3->SetCaption("Total Kills: " + QString::number(list.kills));
  Label4->SetCaption("Total Deaths: " + QString::number(list.deaths));
}

// Ranking, the rankings window and the report.

void TForm1::Move_Gauge(std::uint32_t position, std::uint32_t count) {
  constexpr std::uint32_t kMost = std::numeric_limits<int>::max();
  const int max_value = static_cast<int>(std::min(count, kMost));
  // A new maximum repaints at once; the progress repaints at most about 60 times a second.
  if (Gauge1->MaxValue() != max_value) Gauge1->SetMaxValue(max_value);
  Gauge1->SetProgress(static_cast<int>(std::min(position, kMost)));
}

RankProgress TForm1::Gauge_Progress() {
  return [this](std::uint32_t position, std::uint32_t count) {
    Move_Gauge(position, count);
    platform::Process_Messages();
  };
}

std::optional<RankKey> TForm1::Chosen_Rank_Key() {
  if (!rank_key_) {
    platform::Current_Dialogs().Information(
        this, Not_A_Rank_Key_Text(ComboBox3->currentText().toStdString()));
  }
  return rank_key_;
}

void TForm1::Button4Click() {
  const std::optional<RankKey> key = Chosen_Rank_Key();
  if (!key) return;  // the file keeps its order
  rankings_->Begin_Ranking();
  ActionScope action(busy_, Gauge1,
                     {ComboBox1, ComboBox2, Button1, Button5, Button3, Button4, Button6, Edit1});
  platform::Process_Messages();
  if (GameType_ == nullptr) return;
  const GameTypeInfo& type = *GameType_;
  const std::string stats_path(type.stats_file);
  if (!Stats_File_Exists(env_, stats_path)) return;  // no game of this type recorded yet
  Gauge1->show();
  rankings_->Number_Ranks();
  platform::Process_Messages();
  std::optional<std::vector<PlayerRecord>> ranked =
      Rank_Players(env_, stats_path, *key, Gauge_Progress());
  if (!ranked) return;  // removed since
  player_table_.Load(std::move(*ranked));
  rankings_->Open_Ranking(Ranking_Caption(type));
  Edit2->clear();
}

void TForm1::Button1Click() {
  ActionScope action(
      busy_, Gauge1,
      {ComboBox1, ComboBox2, ComboBox3, Button1, Button5, Button3, Button4, Button6, Edit1});
  if (GameType_ == nullptr) {
    platform::Current_Dialogs().Information(this, std::string(kSelectGameTypeText));
    return;
  }
  const GameTypeInfo& type = *GameType_;
  const std::optional<RankKey> key = Chosen_Rank_Key();
  if (!key) return;  // nothing written
  Gauge1->show();
  platform::Process_Messages();
  const SaveRequest request{
      .game_type = &type,
      .rank_key = *key,
      .comment_edit_text = Edit2->text().toStdString(),
      .file_name = QFile::encodeName(Edit1->text()).toStdString(),
  };
  SaveOutcome outcome = Save_Html_Report(env_, request, Gauge_Progress(), std::time(nullptr));
  if (outcome.result == SaveResult::kCreated) {
    player_table_.Load(std::move(outcome.ranked));
    rankings_->Show_Ranking(Ranking_Caption(type));
  }
  platform::Current_Dialogs().Information(this, std::string(outcome.message));
}

void TForm1::Button9Click() { Edit2->clear(); }

// Player maintenance.

void TForm1::Button3Click() {
  if (GameType_ == nullptr) {
    platform::Current_Dialogs().Information(this, std::string(kSelectGameTypeText));
    return;
  }
  const GameTypeInfo& type = *GameType_;
  if (!platform::Current_Dialogs().Confirm(this, Delete_Stats_File_Question(type.text))) {
    return;
  }
  const bool deleted = Delete_Stats_File(env_, std::string(type.stats_file));
  Refresh_Players();
  platform::Current_Dialogs().Information(
      this, deleted ? Stats_File_Deleted_Text(type.text) : No_Stats_File_Text(type.text));
}

// Blanks the selected player's records, if the stats file is there, and lists the players anew.
void TForm1::Button6Click() {
  if (GameType_ == nullptr) return;
  const std::string stats_path(GameType_->stats_file);
  for (const QListWidgetItem* item : ListBox1->selectedItems()) {
    Delete_Player(env_, stats_path, Name_Bytes(item->text()));
  }
  Refresh_Players();  // also when the file went away since the list was read
}

void TForm1::ListBox1KeyPress(QChar key) {
  if (key != QChar(8) || busy_) return;  // Backspace; barred while a ranking runs
  Button6Click();
}

void TForm1::Button8Click() {
  if (busy_) return;
  if (!criterion_) {
    platform::Current_Dialogs().Information(
        this, Not_A_Delete_Criterion_Text(ComboBox4->currentText().toStdString()));
    return;
  }
  if (GameType_ == nullptr) return;
  const std::string stats_path(GameType_->stats_file);
  if (!Stats_File_Exists(env_, stats_path)) return;
  ActionScope action(busy_, Gauge1, {});
  Gauge1->SetProgress(0);
  Gauge1->show();
  Delete_Players(
      env_, stats_path, *criterion_, Edit4->text().toStdString(),
      [this](std::uint32_t position, std::uint32_t count) { Move_Gauge(position, count); });
  Edit4->clear();
  Refresh_Players();
}

// Links and Exit.

void TForm1::Load_Settings() {
  try {
    settings_ = Read_Report_Settings(env_);
  } catch (const Error& error) {
    settings_ = Default_Report_Settings();
    settings_error_ = error.what();
  }
}

void TForm1::Open_Link(const std::string& target) {
  if (!settings_error_.empty()) throw Error(settings_error_);
  platform::Current_Shell().Open(this, target);
}

void TForm1::Label15Click() { Open_Link("mailto:" + settings_.MailAddress); }

void TForm1::Label6Click() { Open_Link(settings_.SupportForumUrl); }

void TForm1::Label17Click() { Open_Link(settings_.HomePageUrl); }

// Ends the program once the running handlers have returned; there is nothing to save.
void TForm1::Button2Click() { platform::Quit(); }

}  // namespace tallyhawk::hawkdesk
