#include "utilities/window/form1.h"

#include <QCloseEvent>
#include <QCoreApplication>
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
#include "utilities/html_report.h"
#include "utilities/maintenance.h"
#include "utilities/player_list.h"
#include "utilities/ranking.h"
#include "utilities/report_settings.h"
#include "utilities/window/form2.h"

namespace tallyhawk::desk {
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
  connect(ComboBox1, &QComboBox::activated, this, &TForm1::ComboBox1Change);
  connect(ComboBox1->lineEdit(), &QLineEdit::textEdited, this, &TForm1::ComboBox1Change);
  connect(ComboBox2, &QComboBox::activated, this, &TForm1::ComboBox2Change);
  connect(ComboBox2->lineEdit(), &QLineEdit::textEdited, this, &TForm1::ComboBox2Change);
  connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
  connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
  connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
  connect(Button9, &QPushButton::clicked, this, &TForm1::Button9Click);
  connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
  connect(Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
  connect(Button8, &QPushButton::clicked, this, &TForm1::Button8Click);
  connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
  connect(Label15, &FormLabel::Clicked, this, &TForm1::Label15Click);
  connect(Label6, &FormLabel::Clicked, this, &TForm1::Label6Click);
  connect(Label17, &FormLabel::Clicked, this, &TForm1::Label17Click);
  ListBox1->installEventFilter(this);
  connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &TForm1::Window_Activated);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ListBox1 && event->type() == QEvent::KeyPress) {
    const QString typed = static_cast<QKeyEvent*>(event)->text();
    if (typed.size() == 1) ListBox1KeyPress(typed.front());
  }
  return QWidget::eventFilter(watched, event);
}

void TForm1::Window_Activated(QWindow* window) {
  const QWindow* rankings = rankings_ ? rankings_->windowHandle() : nullptr;
  if (!activation_watch_.Activated(window, windowHandle(), rankings)) return;
  if (busy_) return;  // a ranking runs: the list and the player table are its own
  ComboBox1Change();
}

void TForm1::closeEvent(QCloseEvent* event) {
  event->accept();
  QCoreApplication::exit(0);
}

// Player list and totals.

void TForm1::ComboBox1Change() {
  platform::Run_Handler(this, [this] { Select_Game_Type(ComboBox1->currentText(), ComboBox2); });
}

void TForm1::ComboBox2Change() {
  platform::Run_Handler(this, [this] { Select_Game_Type(ComboBox2->currentText(), ComboBox1); });
}

void TForm1::Button5Click() {
  platform::Run_Handler(this, [this] { Refresh_Players(); });
}

void TForm1::Select_Game_Type(const QString& text, QComboBox* other_box) {
  const GameTypeInfo* type = Find_Game_Type(text.toStdString());
  if (type == nullptr) return;
  GameType_ = Text(type->text);
  Show_Choice(other_box, GameType_);
  Edit1->setText(Text(type->html_file));
  Label49->SetCaption(Text(type->players_caption));
  Refresh_Players();
}

std::string TForm1::Stats_Path() const {
  const GameTypeInfo* type = Find_Game_Type(GameType_.toStdString());
  return type ? std::string(type->stats_file) : std::string();
}

void TForm1::Refresh_Players() {
  ListBox1->clear();
  Show_Totals(PlayerList{});  // a file that cannot be read shows no players
  const std::string path = Stats_Path();
  if (path.empty()) return;
  // No stats file: no game of this type recorded yet, so no players.
  const PlayerList list = Read_Player_List(env_, path).value_or(PlayerList{});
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

bool TForm1::Rank_Players(const GameTypeInfo& type, RankKey key) {
  std::optional<std::vector<PlayerRecord>> ranked =
      tallyhawk::Rank_Players(env_, std::string(type.stats_file), key, Gauge_Progress());
  if (!ranked) return false;
  Load_Player_Table(type, std::move(*ranked));
  return true;
}

void TForm1::Load_Player_Table(const GameTypeInfo& type, std::vector<PlayerRecord> ranked) {
  player_table_.Load(std::move(ranked));
  rankings_->Show_Ranking(" " + Text(type.text) + " Player Rankings ");
}

std::optional<RankKey> TForm1::Chosen_Rank_Key() {
  const std::string text = ComboBox3->currentText().toStdString();
  const std::optional<RankKey> key = Find_Rank_Key(text);
  if (!key) platform::Current_Dialogs().Information(this, Text(Not_A_Rank_Key_Text(text)));
  return key;
}

void TForm1::Button4Click() {
  platform::Run_Handler(this, [this] {
    const std::optional<RankKey> key = Chosen_Rank_Key();
    if (!key) return;  // the file keeps its order
    rankings_->Button2->setEnabled(true);
    rankings_->Button3->setEnabled(true);
    ActionScope action(busy_, Gauge1,
                       {ComboBox1, ComboBox2, Button1, Button5, Button3, Button4, Button6, Edit1});
    platform::Process_Messages();
    const GameTypeInfo* type = Find_Game_Type(GameType_.toStdString());
    if (type == nullptr) return;
    if (!env_.Open(std::string(type->stats_file), OpenMode::kRead)) return;  // none recorded yet
    Gauge1->show();
    for (int row = 1; row <= TForm2::kRows; ++row) {
      rankings_->Cell(row, TForm2::kRank)->SetCaption(QString::number(row));
    }
    platform::Process_Messages();
    if (!Rank_Players(*type, *key)) return;
    if (player_table_.LoadedCount() < TForm2::kRows) {
      rankings_->Button2->setEnabled(false);
      rankings_->Button3->setEnabled(false);
      platform::Process_Messages();
    }
    rankings_->FormActivate();
    Edit2->clear();
  });
}

void TForm1::Button1Click() {
  platform::Run_Handler(this, [this] {
    ActionScope action(
        busy_, Gauge1,
        {ComboBox1, ComboBox2, ComboBox3, Button1, Button5, Button3, Button4, Button6, Edit1});
    if (GameType_.isEmpty()) {
      platform::Current_Dialogs().Information(this, Text(kSelectGameTypeText));
      return;
    }
    const std::optional<RankKey> key = Chosen_Rank_Key();
    if (!key) return;  // nothing written
    Gauge1->show();
    platform::Process_Messages();
    const SaveRequest request{
        .game_type = GameType_.toStdString(),
        .rank_key_text = std::string(Rank_Key_Text(*key)),
        .comment_edit_text = Edit2->text().toStdString(),
        .file_name = QFile::encodeName(Edit1->text()).toStdString(),
    };
    SaveOutcome outcome = Save_Html_Report(env_, request, Gauge_Progress(), std::time(nullptr));
    if (outcome.result == SaveResult::kCreated) {
      Load_Player_Table(*Find_Game_Type(request.game_type), std::move(outcome.ranked));
    }
    platform::Current_Dialogs().Information(this, Text(outcome.message));
  });
}

void TForm1::Button9Click() {
  platform::Run_Handler(this, [this] { Edit2->clear(); });
}

// Player maintenance.

void TForm1::Button3Click() {
  platform::Run_Handler(this, [this] {
    const GameTypeInfo* type = Find_Game_Type(GameType_.toStdString());
    if (type == nullptr) {
      platform::Current_Dialogs().Information(this, Text(kSelectGameTypeText));
      return;
    }
    if (!platform::Current_Dialogs().Confirm(this, Text(Delete_Stats_File_Question(type->text)))) {
      return;
    }
    const bool deleted = Delete_Stats_File(env_, std::string(type->stats_file));
    Refresh_Players();
    platform::Current_Dialogs().Information(
        this, Text(deleted ? Stats_File_Deleted_Text(type->text) : No_Stats_File_Text(type->text)));
  });
}

void TForm1::Button6Click() {
  platform::Run_Handler(this, [this] { Delete_Selected_Player(); });
}

void TForm1::ListBox1KeyPress(QChar key) {
  if (key != QChar(8) || busy_) return;  // Backspace; barred while a ranking runs
  Button6Click();
}

void TForm1::Delete_Selected_Player() {
  const std::string path = Stats_Path();
  if (path.empty()) return;
  if (env_.Open(path, OpenMode::kRead)) {
    for (const QListWidgetItem* item : ListBox1->selectedItems()) {
      Delete_Player(env_, path, Name_Bytes(item->text()));
    }
  }
  Refresh_Players();  // also when the file went away since the list was read
}

void TForm1::Button8Click() {
  platform::Run_Handler(this, [this] {
    if (busy_) return;
    const QString criterion_text = ComboBox4->currentText();
    const std::optional<DeleteCriterion> criterion =
        Find_Delete_Criterion(criterion_text.toStdString());
    if (!criterion) {
      platform::Current_Dialogs().Information(
          this, Text(Not_A_Delete_Criterion_Text(criterion_text.toStdString())));
      return;
    }
    const std::string path = Stats_Path();
    if (path.empty() || !env_.Open(path, OpenMode::kRead)) return;
    ActionScope action(busy_, Gauge1, {});
    Gauge1->SetProgress(0);
    Gauge1->show();
    Delete_Players(
        env_, path, *criterion, Edit4->text().toStdString(),
        [this](std::uint32_t position, std::uint32_t count) { Move_Gauge(position, count); });
    Edit4->clear();
    Refresh_Players();
  });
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
  platform::Run_Handler(this, [this, &target] {
    if (!settings_error_.empty()) throw Error(settings_error_);
    platform::Current_Shell().Open(this, Text(target));
  });
}

void TForm1::Label15Click() { Open_Link("mailto:" + settings_.MailAddress); }

void TForm1::Label6Click() { Open_Link(settings_.SupportForumUrl); }

void TForm1::Label17Click() { Open_Link(settings_.HomePageUrl); }

// Ends the program once the running handlers have returned; there is nothing to save.
void TForm1::Button2Click() {
  platform::Run_Handler(this, [] { QCoreApplication::exit(0); });
}

}  // namespace tallyhawk::desk
