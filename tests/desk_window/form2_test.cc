// The rankings window: its layout, and the pages View Player Rankings and the paging buttons
// show over ranked stats files.
#include <QGroupBox>
#include <QScreen>
#include <QTest>
#include <algorithm>

#include "tests/desk_window/desk.h"
#include "tests/desk_window/suites.h"

namespace tallyhawk::testing {
namespace {

using hawkdesk::TForm2;

// The grid's label names, column by column (the kills-per-game column has no Label92).
QString Label_Name(TForm2::Column column, int row) {
  static const int kFirst[] = {1, 11, 21, 31, 0, 41, 51, 61, 71, 81};
  static const char* kKillsPerGame[] = {"Label91", "Label93", "Label94", "Label95",  "Label96",
                                        "Label97", "Label98", "Label99", "Label100", "Label101"};
  if (column == TForm2::kKillsPerGame) return kKillsPerGame[row - 1];
  return "Label" + QString::number(kFirst[column] + row - 1);
}

// A row as shown: rank, name, skill, kills, kills per game, deaths, fired, taken, hit %, games.
QStringList Row(const TForm2& form, int row) {
  QStringList cells;
  for (int column = 0; column < TForm2::kColumns; ++column) {
    cells << form.Cell(row, static_cast<TForm2::Column>(column))->text();
  }
  return cells;
}

QStringList Blank_Row(int rank, const char* kills_per_game) {
  return {QString::number(rank), "", "0", "0", kills_per_game, "0", "0", "0", "0", "0"};
}

class Form2Test : public QObject {
  Q_OBJECT

 private slots:
  void init() { desk_ = std::make_unique<Desk>(); }
  void cleanup() { desk_.reset(); }

  void window() {
    const TForm2& form = desk_->form2;
    QCOMPARE(form.windowTitle(), QString("Player Rankings"));
    QCOMPARE(form.size(), QSize(666, 356));            // outer 674 x 383 less frame and caption
    QCOMPARE(form.minimumSize(), form.maximumSize());  // the contents do not follow a resize
    QVERIFY(!form.windowIcon().isNull());              // the program's, not the platform's default
    QCOMPARE(form.windowIcon().pixmap(32).toImage(),
             desk_->form1.windowIcon().pixmap(32).toImage());
    QVERIFY(!form.isVisible());
    QCOMPARE(form.font().family(), QString("MS Sans Serif"));
    QCOMPARE(form.font().pixelSize(), 11);
    QCOMPARE(form.GroupBox1->geometry(), QRect(8, 8, 649, 297));
    QCOMPARE(form.GroupBox1->title(), QString());
    QCOMPARE(form.GroupBox1->font().family(), QString("Verdana"));
    QCOMPARE(form.GroupBox1->font().pixelSize(), 11);
    QVERIFY(form.GroupBox1->font().bold());
  }

  void grid_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QPoint>("position");
    static const int kLefts[] = {8, 48, 240, 288, 328, 384, 432, 480, 528, 600};
    for (int row = 1; row <= TForm2::kRows; ++row) {
      for (int column = 0; column < TForm2::kColumns; ++column) {
        const QString name = Label_Name(static_cast<TForm2::Column>(column), row);
        QTest::newRow(name.toLatin1()) << row << column << QPoint(kLefts[column], 40 + 24 * row);
      }
    }
  }

  void grid() {
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QPoint, position);
    auto* label = desk_->form2.findChild<QLabel*>(QTest::currentDataTag());
    QVERIFY(label);
    QCOMPARE(label, desk_->form2.Cell(row, static_cast<TForm2::Column>(column)));
    QCOMPARE(label->parentWidget(), desk_->form2.GroupBox1);
    QCOMPARE(label->pos(), position);
    QCOMPARE(label->font().family(), QString("Verdana"));
    QCOMPARE(label->font().pixelSize(), 11);
    QCOMPARE(label->font().bold(), column == TForm2::kRank);
    QCOMPARE(label->text(), column == TForm2::kRank ? QString::number(row) : QString());
    QCOMPARE(label->textFormat(), Qt::PlainText);
  }

  void headers_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("position");
    const auto row = [](const char* name, const char* text, int left, int top) {
      QTest::newRow(name) << QString(text) << QPoint(left, top);
    };
    row("StaticText1", "Rank", 8, 40);
    row("StaticText2", "Name", 48, 40);
    row("StaticText3", "Skill", 240, 24);
    row("StaticText4", "Points", 240, 40);
    row("StaticText5", "Kills", 288, 40);
    row("StaticText15", "Average", 328, 16);
    row("StaticText16", "Kills per", 328, 28);
    row("StaticText17", "Game", 328, 39);
    row("StaticText6", "Deaths", 384, 40);
    row("StaticText7", "Shots", 432, 24);
    row("StaticText8", "Fired", 432, 40);
    row("StaticText9", "Shots", 480, 24);
    row("StaticText10", "Taken", 480, 40);
    row("StaticText11", "Average", 528, 24);
    row("StaticText12", "Hit %", 528, 40);
    row("StaticText13", "Games", 584, 24);
    row("StaticText14", "Played", 584, 40);
  }

  void headers() {
    QFETCH(QString, text);
    QFETCH(QPoint, position);
    auto* header = desk_->form2.GroupBox1->findChild<QLabel*>(QTest::currentDataTag());
    QVERIFY(header);
    QCOMPARE(header->text(), text);
    QCOMPARE(header->pos(), position);
    QCOMPARE(header->font().family(), QString("Verdana"));
    QCOMPARE(header->font().pixelSize(), 9);
    QVERIFY(header->font().bold());
  }

  void rules() {
    QList<int> horizontal, vertical;
    for (const QFrame* frame : desk_->form2.GroupBox1->findChildren<QFrame*>()) {
      if (frame->frameShape() == QFrame::HLine) horizontal << frame->y();
      if (frame->frameShape() == QFrame::VLine) vertical << frame->x();
    }
    std::sort(horizontal.begin(), horizontal.end());
    std::sort(vertical.begin(), vertical.end());
    QCOMPARE(horizontal, (QList<int>{48, 80, 104, 121, 144, 168, 192, 216, 240, 264}));
    QCOMPARE(vertical, (QList<int>{40, 233, 280, 320, 376, 424, 473, 520, 576}));
  }

  void buttons_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("Button3") << "Previous 10" << QRect(8, 320, 89, 25);
    QTest::newRow("Button2") << "Next 10" << QRect(104, 320, 97, 25);
    QTest::newRow("Button1") << "Close" << QRect(296, 320, 75, 25);
  }

  void buttons() {
    QFETCH(QString, caption);
    QFETCH(QRect, geometry);
    auto* button = desk_->form2.findChild<QPushButton*>(QTest::currentDataTag());
    QVERIFY(button);
    QCOMPARE(button->text(), caption);
    QCOMPARE(button->geometry(), geometry);
    QCOMPARE(button->font().family(), QString("Verdana"));
    QCOMPARE(button->font().pixelSize(), 11);
    QVERIFY(!button->font().bold());
  }

  void tab_order() {
    TForm2& form = desk_->form2;
    form.show();
    QVERIFY(Desk::Activate(form));
    form.Button3->setEnabled(true);
    form.Button1->setFocus();
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 3; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, (QStringList{"Button1", "Button2", "Button3", "Button1"}));
  }

  // 25 ranked players, paged forward to the third page and back.
  void pages_of_twenty_five() {
    QVERIFY(View_Twenty_Five());
    TForm2& form = desk_->form2;
    QCOMPARE(form.GroupBox1->title(), QString(" Adversarial Player Rankings "));
    QCOMPARE(desk_->form1.Player_Table().LoadedCount(), 25);
    const QStringList rank1{"1", "Player25", "8030", "240", "9.60", "2", "2500", "175", "30", "25"};
    const QStringList rank10{"10", "Player16", "5030", "150", "9.37",
                             "2",  "1600",     "112",  "30",  "16"};
    const QStringList rank11{"11", "Player15", "4696", "140", "9.33",
                             "2",  "1500",     "105",  "30",  "15"};
    const QStringList rank25{"25", "Player01", "30", "0", "0", "2", "100", "7", "30", "1"};
    QCOMPARE(Row(form, 1), rank1);
    QCOMPARE(Row(form, 10), rank10);
    QVERIFY(form.Button2->isEnabled());
    QVERIFY(!form.Button3->isEnabled());

    form.Button2Click();
    QCOMPARE(form.PageOffset(), 10);
    QCOMPARE(Row(form, 1), rank11);
    QVERIFY(form.Button3->isEnabled());
    form.Button2Click();
    QCOMPARE(Row(form, 5), rank25);  // no kills: the preset of a page reached by paging
    QCOMPARE(Row(form, 6), Blank_Row(26, "0"));
    QCOMPARE(Row(form, 10), Blank_Row(30, "0"));

    form.Button3Click();
    QCOMPARE(Row(form, 1), rank11);
    QVERIFY(form.Button3->isEnabled());
    form.Button3Click();
    QCOMPARE(form.PageOffset(), 0);
    QCOMPARE(Row(form, 1), rank1);
    QVERIFY(!form.Button3->isEnabled());
    QVERIFY(form.Button2->isEnabled());
    form.Button3Click();  // on the first page already
    QCOMPARE(form.PageOffset(), 0);
    QCOMPARE(Row(form, 10), rank10);
  }

  // Fewer than ten ranked players: blank rows after them and no paging; the kills-per-game
  // cell of a player without kills is empty on the first page.
  void three_players() {
    Write_Stats("coop_stats.log",
                {Make_Record("Alpha", 5, 0, 2, 100), Make_Record("Bravo", 0, 0, 1, 50),
                 Make_Record("<b>Charlie</b>", 2, 1, 3, 90)});
    QVERIFY(desk_->Start());
    desk_->form1.ComboBox1->setCurrentText("Cooperative");
    desk_->form1.ComboBox1Change();
    desk_->form1.Button4->click();
    const TForm2& form = desk_->form2;
    QCOMPARE(form.GroupBox1->title(), QString(" Cooperative Player Rankings "));
    QCOMPARE(Row(form, 1),
             (QStringList{"1", "Alpha", "550", "5", "2.50", "0", "0", "0", "50", "2"}));
    QCOMPARE(Row(form, 2),
             (QStringList{"2", "<b>Charlie</b>", "130", "2", ".66", "1", "0", "0", "30", "3"}));
    QCOMPARE(Row(form, 3), (QStringList{"3", "Bravo", "50", "0", "", "0", "0", "0", "50", "1"}));
    QCOMPARE(Row(form, 4), Blank_Row(4, ""));
    QCOMPARE(Row(form, 10), Blank_Row(10, ""));
    QVERIFY(!form.Button2->isEnabled());
    QVERIFY(!form.Button3->isEnabled());
  }

  // Exactly ten: "Next 10" shows blank ranks 11 to 20; "Previous 10" comes back with "0" for
  // the player without kills, and disables itself.
  void ten_players() {
    std::vector<PlayerRecord> players = Twenty_Five_Players();
    players.resize(10);
    Write_Stats("stats.log", players);
    QVERIFY(desk_->Start());
    desk_->form1.Button4->click();
    TForm2& form = desk_->form2;
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(Row(form, 10)[TForm2::kKillsPerGame], QString());  // Player01, no kills
    QVERIFY(form.Button2->isEnabled());
    form.Button2Click();
    QCOMPARE(Row(form, 1), Blank_Row(11, "0"));
    QCOMPARE(Row(form, 10), Blank_Row(20, "0"));
    QVERIFY(form.Button3->isEnabled());
    form.Button3Click();
    QCOMPARE(Row(form, 1)[TForm2::kName], QString("Player10"));
    QCOMPARE(Row(form, 10)[TForm2::kKillsPerGame], QString("0"));
    QVERIFY(!form.Button3->isEnabled());
  }

  void an_empty_stats_file() {
    Write_Stats("stats.log", {});
    QVERIFY(desk_->Start());
    desk_->form1.Button4->click();
    const TForm2& form = desk_->form2;
    QVERIFY(form.isVisible());
    for (int row = 1; row <= TForm2::kRows; ++row) QCOMPARE(Row(form, row), Blank_Row(row, ""));
    QVERIFY(!form.Button2->isEnabled());
    QVERIFY(!form.Button3->isEnabled());
  }

  // Activation returns the window to its first page; Close hides it and enables both buttons.
  void activation_and_close() {
    QVERIFY(View_Twenty_Five());
    TForm2& form = desk_->form2;
    form.Button2Click();
    form.Button2Click();
    QVERIFY(Desk::Activate(desk_->form1));
    QCOMPARE(form.PageOffset(), 20);
    QVERIFY(Desk::Activate(form));
    QCOMPARE(form.PageOffset(), 0);
    QCOMPARE(Row(form, 1)[TForm2::kName], QString("Player25"));
    QVERIFY(!form.Button3->isEnabled());

    // A click on "Next 10" while the main window is active: first page, then ranks 11 to 20.
    form.Button2Click();
    QVERIFY(Desk::Activate(desk_->form1));
    QTest::mouseClick(form.Button2, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(form.PageOffset(), 10);
    QCOMPARE(Row(form, 1)[TForm2::kName], QString("Player15"));

    form.Button1Click();
    QVERIFY(!form.isVisible());
    QVERIFY(form.Button2->isEnabled());
    QVERIFY(form.Button3->isEnabled());
  }

  // The window opens beside the main window, inside the screen's work area and clear of the
  // main window's Save, View Player Rankings and Exit, wherever the main window lies; an open
  // window stays where the user put it.
  void opens_beside_the_main_window_data() {
    QTest::addColumn<QPoint>("main_window_at");
    QTest::newRow("centred") << QPoint(-1, -1);
    QTest::newRow("top left") << QPoint(0, 0);
    QTest::newRow("bottom right") << QPoint(10000, 10000);
  }

  void opens_beside_the_main_window() {
    QFETCH(QPoint, main_window_at);
    hawkdesk::TForm1& main_window = desk_->form1;
    const QRect area = main_window.screen()->availableGeometry();
    if (main_window_at.x() >= 0) {
      main_window.move(std::min(main_window_at.x(), area.right() - main_window.width()),
                       std::min(main_window_at.y(), area.bottom() - main_window.height()));
    }
    QVERIFY(View_Twenty_Five());
    const TForm2& form = desk_->form2;
    QVERIFY2(area.contains(form.frameGeometry()),
             qPrintable(QString("at %1,%2").arg(form.x()).arg(form.y())));
    for (const QWidget* button :
         {static_cast<QWidget*>(main_window.Button1), static_cast<QWidget*>(main_window.Button4),
          static_cast<QWidget*>(main_window.Button2)}) {
      const QRect place(button->mapToGlobal(QPoint(0, 0)), button->size());
      QVERIFY2(!form.frameGeometry().intersects(place), qPrintable(button->objectName()));
    }
    desk_->form2.move(form.pos() + QPoint(5, 5));
    const QPoint moved = form.pos();
    main_window.Button4->click();
    QCOMPARE(form.pos(), moved);
  }

  // Escape closes the window; Enter presses the focused button, as Space does.
  void keys() {
    QVERIFY(View_Twenty_Five());
    TForm2& form = desk_->form2;
    form.Button2->setFocus();
    QTest::keyClick(form.Button2, Qt::Key_Return);
    QCOMPARE(form.PageOffset(), 10);
    form.Button3->setFocus();
    QTest::keyClick(form.Button3, Qt::Key_Enter);
    QCOMPARE(form.PageOffset(), 0);
    QTest::keyClick(form.Button3, Qt::Key_Escape);
    QVERIFY(!form.isVisible());
    QVERIFY(QTest::qWaitForWindowActive(&desk_->form1));
  }

  // A caption that changes is shown whole and nothing of the one before is left: what the
  // screen shows of the grid is what a repaint of the whole window shows.
  void changed_captions_repaint_whole() {
    std::vector<PlayerRecord> players = Twenty_Five_Players();
    players[24].set_name("A much longer name than any other player has");
    Write_Stats("stats.log", players);
    QVERIFY(desk_->Start());
    desk_->form1.Button4->click();
    TForm2& form = desk_->form2;
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const auto shown = [&form] {
      QCoreApplication::processEvents();  // the pending repaints
      return form.screen()->grabWindow(form.winId()).toImage();
    };
    for (int page = 0; page < 3; ++page) {
      form.Button2->click();  // long names give way to short ones, then to blank rows
      const QImage after_change = shown();
      form.repaint();
      QCOMPARE(after_change, shown());
    }
  }

  // A second View Player Rankings refills the open window in place, with the new ranking.
  void view_again_refills_in_place() {
    QVERIFY(View_Twenty_Five());
    TForm2& form = desk_->form2;
    const QPoint opened_at = form.pos();
    form.Button2Click();
    desk_->form1.ComboBox3->setCurrentText("Rounds Taken");
    desk_->form1.Button4->click();
    QCOMPARE(form.PageOffset(), 0);
    QCOMPARE(Row(form, 1)[TForm2::kTaken], QString("175"));
    QCOMPARE(form.pos(), opened_at);
  }

  // The caption names the game type of the players the open window shows: an action on the
  // other type that ranks nothing (no file, a failed ranking) leaves caption and rows as they
  // were; one that ranks, View Player Rankings or Save, shows its players under its caption.
  void caption_names_the_players_shown_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("cooperative_file");  // "none", "good" or "damaged"
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("rank1");
    QTest::newRow("View, no Cooperative file") << "View"
                                               << "none"
                                               << " Adversarial Player Rankings "
                                               << "Player25";
    QTest::newRow("View, Cooperative ranking fails") << "View"
                                                     << "damaged"
                                                     << " Adversarial Player Rankings "
                                                     << "Player25";
    QTest::newRow("Save, no Cooperative file") << "Save"
                                               << "none"
                                               << " Adversarial Player Rankings "
                                               << "Player25";
    QTest::newRow("View Cooperative") << "View"
                                      << "good"
                                      << " Cooperative Player Rankings "
                                      << "Coop";
    QTest::newRow("Save Cooperative") << "Save"
                                      << "good"
                                      << " Cooperative Player Rankings "
                                      << "Coop";
  }

  void caption_names_the_players_shown() {
    QFETCH(QString, action);
    QFETCH(QString, cooperative_file);
    QFETCH(QString, caption);
    QFETCH(QString, rank1);
    PlayerRecord coop = Make_Record("Coop", 4, 1, 2, 60);
    if (cooperative_file == "damaged") coop.set_deaths(-1);  // skill divides by zero
    if (cooperative_file != "none") Write_Stats("coop_stats.log", {coop});
    QVERIFY(View_Twenty_Five());
    hawkdesk::TForm1& main = desk_->form1;
    main.ComboBox1->setCurrentText("Cooperative");
    main.ComboBox1Change();
    (action == "View" ? main.Button4 : main.Button1)->click();
    const TForm2& form = desk_->form2;
    QCOMPARE(form.GroupBox1->title(), caption);
    QCOMPARE(QString::fromStdString(main.Player_Table().At(1)->name()), rank1);
    QVERIFY(form.isVisible());
    QCOMPARE(Row(form, 1)[TForm2::kName], rank1);
  }

 private:
  // View Player Rankings over 25 players; true once the rankings window is active.
  [[nodiscard]] bool View_Twenty_Five() {
    Write_Stats("stats.log", Twenty_Five_Players());
    if (!desk_->Start()) return false;
    desk_->form1.Button4->click();
    return QTest::qWaitForWindowActive(&desk_->form2);
  }

  std::unique_ptr<Desk> desk_;
};

}  // namespace

int Run_Form2_Tests(int argc, char** argv) {
  Form2Test test;
  return QTest::qExec(&test, argc, argv);
}

}  // namespace tallyhawk::testing

#include "form2_test.moc"
