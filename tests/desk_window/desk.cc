/*
 * Sets up the two windows a test works on and gives short ways to fill, read and inspect what they
 * show. A test usually writes records with Write_Stats, calls Start so that the main window's
 * first activation reads them, acts on the form, and compares what List_Texts, Game_Type_Text or
 * Read_Stats return. The file has to be in place before Start for that first reading to see it.
 * Cut_Captions stands apart: it measures a window's texts against the room in their controls.
 */
#include "tests/desk_window/desk.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace tallyhawk::testing {

// form2 is built from form1, so form1 can be told of form2 only here, once both exist.
Desk::Desk() { form1.Set_Rankings_Window(&form2); }

bool Desk::Start() {
  form1.show();
  return Activate(form1);
}

bool Desk::Activate(QWidget& window) {
  window.activateWindow();
  return QTest::qWaitForWindowActive(&window);
}

std::vector<PlayerRecord> Twenty_Five_Players() {
  std::vector<PlayerRecord> players;
  for (int i = 1; i <= 25; ++i) {
    // Padding to two digits makes name order equal number order: 7 gives Player07.
    const std::string name = QString("Player%1").arg(i, 2, 10, QChar('0')).toStdString();
    players.push_back(Make_Record(name, (i - 1) * 10, 2, i, 30 * i, 100 * i, 7 * i));
  }
  return players;
}

void Write_Stats(const std::string& path, const std::vector<PlayerRecord>& records) {
  Write_File(path, Records_Bytes(records));
}

std::vector<PlayerRecord> Read_Stats(const std::string& path) {
  return Parse_Records(Read_File(path));
}

QString Game_Type_Text(const hawkdesk::TForm1& form1) {
  const GameTypeInfo* type = form1.GameType();
  return type ? QString::fromUtf8(type->text.data(), static_cast<qsizetype>(type->text.size()))
              : QString();
}

QStringList List_Texts(const hawkdesk::TForm1& form1) {
  QStringList texts;
  for (int row = 0; row < form1.ListBox1->count(); ++row)
    texts << form1.ListBox1->item(row)->text();
  return texts;
}

QStringList Cut_Captions(const QWidget& window) {
  constexpr int kFrame = 4;  // a button's or a group box's frame on each side
  QStringList cut;
  for (const QWidget* control : window.findChildren<QWidget*>()) {
    QString text;
    int room = 0;
    if (auto* label = qobject_cast<const QLabel*>(control)) {
      if (label->wordWrap() || Qt::mightBeRichText(label->text())) continue;
      text = label->text();
      room = label->contentsRect().width();
    } else if (auto* check_box = qobject_cast<const QCheckBox*>(control)) {
      // The size hint includes the indicator beside the text. Check boxes must be tested before
      // QAbstractButton, which they also are.
      if (check_box->sizeHint().width() > check_box->width()) cut << check_box->text();
      continue;
    } else if (auto* button = qobject_cast<const QAbstractButton*>(control)) {
      text = button->text();
      // A button 75 wide leaves 75 - 2 * 4 = 67 for its text.
      room = button->width() - 2 * kFrame;
    } else if (auto* group = qobject_cast<const QGroupBox*>(control)) {
      text = group->title();
      room = group->width() - 2 * kFrame;
    } else if (auto* box = qobject_cast<const QComboBox*>(control); box && box->lineEdit()) {
      text = box->currentText();
      room = box->lineEdit()->width();
    } else {
      continue;
    }
    if (control->fontMetrics().horizontalAdvance(text) > room) cut << text;
  }
  return cut;
}

}  // namespace tallyhawk::testing
