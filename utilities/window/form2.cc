#include "utilities/window/form2.h"

#include <QEvent>
#include <limits>
#include <utility>

#include "platform/application.h"
#include "utilities/kills_per_game.h"

namespace tallyhawk::hawkdesk {
namespace {

QString Number(std::int64_t value) { return QString::number(value); }

}  // namespace

TForm2::TForm2(const PlayerTable& table, QWidget* main_window)
    : table_(table), main_window_(main_window) {
  Create_Controls();
  for (QObject* target : {static_cast<QObject*>(this), static_cast<QObject*>(Button1),
                          static_cast<QObject*>(Button2), static_cast<QObject*>(Button3)}) {
    target->installEventFilter(this);
  }
}

void TForm2::FormActivate() {
  if (!isVisible()) show();
  PageOffset_ = 0;
  Fill_Rows(QString());
  Button3->setEnabled(false);
}

void TForm2::Begin_Ranking() {
  Button2->setEnabled(true);
  Button3->setEnabled(true);
}

void TForm2::Number_Ranks() {
  for (int row = 1; row <= kRows; ++row) Cell(row, kRank)->SetCaption(QString::number(row));
}

void TForm2::Open_Ranking(const QString& caption) {
  Show_Ranking(caption);
  if (table_.LoadedCount() < kRows) {
    Button2->setEnabled(false);
    Button3->setEnabled(false);
    platform::Process_Messages();
  }
  FormActivate();
}

void TForm2::Show_Ranking(const QString& caption) {
  GroupBox1->setTitle(caption);
  if (isVisible()) FormActivate();
}

void TForm2::Button1Click() {
  hide();
  Button2->setEnabled(true);
  Button3->setEnabled(true);
}

void TForm2::Button2Click() {
  // Past the last page a 32-bit rank number can show, "Next 10" stays where it is.
  if (PageOffset_ > std::numeric_limits<std::int32_t>::max() - 2 * kRows) return;
  Button3->setEnabled(true);
  PageOffset_ += kRows;
  Fill_Rows(QStringLiteral("0"));
}

void TForm2::Button3Click() {
  if (PageOffset_ == 0) return;  // already on the first page
  PageOffset_ -= kRows;
  Button3->setEnabled(PageOffset_ >= 1);
  Fill_Rows(QStringLiteral("0"));
}

void TForm2::Fill_Rows(const QString& kills_per_game_preset) {
  for (int row = 1; row <= kRows; ++row) {
    const std::int64_t position = std::int64_t{PageOffset_} + row;
    Cell(row, kRank)->SetCaption(Number(position));
    const PlayerRecord* record = table_.At(position);
    const PlayerRecord blank_row;
    const PlayerRecord& shown = record ? *record : blank_row;
    Cell(row, kName)->SetCaption(QString::fromLatin1(shown.name_view()));
    Cell(row, kSkill)->SetCaption(Number(shown.skill()));
    Cell(row, kKills)->SetCaption(Number(shown.kills()));
    Cell(row, kDeaths)->SetCaption(Number(shown.deaths()));
    Cell(row, kFired)->SetCaption(Number(shown.fired()));
    Cell(row, kTaken)->SetCaption(Number(shown.taken()));
    Cell(row, kHitper)->SetCaption(Number(shown.hitper()));
    Cell(row, kGames)->SetCaption(Number(shown.games()));
    Cell(row, kKillsPerGame)
        ->SetCaption(shown.kills() != 0
                         ? QString::fromStdString(KillsPerGameText(Kills_Per_Game(shown)))
                         : kills_per_game_preset);
  }
}

void TForm2::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
  if (std::exchange(activated_by_click_, false)) return;
  FormActivate();
}

// A click into the window while another one is active activates it first, and so shows the
// first page, before the click reaches its button: "Next 10" then shows ranks 11 to 20,
// whenever the system gets round to reporting the activation.
bool TForm2::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && !isActiveWindow()) {
    activated_by_click_ = true;
    activateWindow();
    FormActivate();
  }
  return QWidget::eventFilter(watched, event);
}

void TForm2::setVisible(bool visible) {
  // As the system does when the active window goes away: the main window becomes active.
  const bool give_activation_back = !visible && isActiveWindow();
  QWidget::setVisible(visible);
  if (give_activation_back && main_window_->isVisible()) main_window_->activateWindow();
}

}  // namespace tallyhawk::hawkdesk
