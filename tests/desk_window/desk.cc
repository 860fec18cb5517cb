#include "tests/desk_window/desk.h"

#include <QTest>

namespace tallyhawk::testing {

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

}  // namespace tallyhawk::testing
