// The main window's actions: game type and player list, View Player Rankings while it runs,
// Save, player maintenance, the links, Clear and the activation rule.
#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTest>
#include <QTimer>

#include "stats/backups.h"
#include "tests/desk_window/desk.h"
#include "tests/desk_window/suites.h"
#include "utilities/maintenance.h"
#include "utilities/window/progress_pace.h"

namespace tallyhawk::testing {
namespace {

using platform::BoxKind;

// The mixed case tells two orders apart: by character code "Zed" comes before "amy", while the
// list is expected to show amy first. Together they make 4 + 1 = 5 kills and 1 + 3 = 4 deaths.
const std::vector<PlayerRecord> kCooperative{Make_Record("Zed", 4, 1, 2, 60),
                                             Make_Record("amy", 1, 3, 1, 10)};

// The boxes shown, as "kind: text".
QStringList Boxes(const platform::ScriptedDialogs& dialogs) {
  // Indexed by the numeric value of BoxKind, so the order here must follow the enumerators. A kind
  // added to the enumeration needs its word here as well, or the index runs past the end.
  static const char* kKinds[] = {"Information", "Confirm", "Directory", "Error"};
  QStringList boxes;
  for (const auto& box : dialogs.shown()) {
    boxes << QString(kKinds[static_cast<int>(box.kind)]) + ": " + QString::fromStdString(box.text);
  }
  return boxes;
}

// Players, kills and deaths, in that order, as the labels show them. Comparing texts and not
// numbers also checks the wording.
QStringList Totals(const hawkdesk::TForm1& form) {
  return {form.Label2->text(), form.Label3->text(), form.Label4->text()};
}

// Most tests here write the stats file, call Start() so that the first activation picks the game
// type and fills the list, then act through the controls and compare the form, the boxes shown and
// the file read back. A test that leaves out Start() gets a window without a game type.
class Form1Test : public QObject {
  Q_OBJECT

 private slots:
  // Each test function and each data row gets its own Desk, hence its own directory, an empty
  // record of boxes and an unused shell. The relative file names in the tests rely on this.
  // cleanup() also runs after a failed check.
  void init() { desk_ = std::make_unique<Desk>(); }
  void cleanup() { desk_.reset(); }

  // Without any input: Adversarial in both boxes, its default file name and its players.
  void first_activation() {
    // The record without a name must not be listed or counted: the totals are 5 + 3 + 1 = 9 kills
    // and 2 + 1 + 0 = 3 deaths, without its 9 and 9. The two records named bob stay two players.
    Write_Stats("stats.log", {Make_Record("bob", 3, 1, 2, 40), Make_Record("", 9, 9, 1, 0),
                              Make_Record("Alice", 5, 2, 1, 20), Make_Record("bob", 1, 0, 1, 0)});
    QVERIFY(desk_->Start());
    const hawkdesk::TForm1& form = desk_->form1;
    QCOMPARE(Game_Type_Text(form), QString("Adversarial"));
    QCOMPARE(form.ComboBox1->currentText(), QString("Adversarial"));
    QCOMPARE(form.ComboBox2->currentText(), QString("Adversarial"));
    QCOMPARE(form.Edit1->text(), QString("Stats_adver.html"));
    QCOMPARE(form.Label49->text(), QString("Adversarial Players"));
    QCOMPARE(List_Texts(form), (QStringList{"Alice", "bob", "bob"}));
    QCOMPARE(Totals(form), (QStringList{"Total Players: 3", "Total Kills: 9", "Total Deaths: 3"}));
    QCOMPARE(QApplication::focusWidget(), form.ListBox1);  // not Exit, which Space presses
    QVERIFY(desk_->dialogs.shown().empty());
  }

  // The lower and upper case rows show that the match is case-sensitive: such a text stays in the
  // box it was typed into while the game type remains Adversarial.
  void game_type_boxes_data() {
    QTest::addColumn<int>("box");  // 1 or 2
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("game_type");
    QTest::newRow("Cooperative in box 1") << 1 << "Cooperative"
                                          << "Cooperative";
    QTest::newRow("Cooperative in box 2") << 2 << "Cooperative"
                                          << "Cooperative";
    QTest::newRow("lower case in box 1") << 1 << "cooperative"
                                         << "Adversarial";
    QTest::newRow("lower case in box 2") << 2 << "cooperative"
                                         << "Adversarial";
    QTest::newRow("upper case") << 1 << "COOPERATIVE"
                                << "Adversarial";
  }

  // Typed text switches both boxes, the file name, the caption, the list and the totals only
  // when it is a game type's exact text.
  void game_type_boxes() {
    QFETCH(int, box);
    QFETCH(QString, typed);
    QFETCH(QString, game_type);
    Write_Stats("stats.log", Twenty_Five_Players());
    Write_Stats("coop_stats.log", kCooperative);
    QVERIFY(desk_->Start());
    hawkdesk::TForm1& form = desk_->form1;
    // The other box is watched too, because it has to show the current game type and not the typed
    // text. After "cooperative" in box 1, box 1 keeps that text and box 2 shows "Adversarial".
    QComboBox* typed_into = box == 1 ? form.ComboBox1 : form.ComboBox2;
    QComboBox* other = box == 1 ? form.ComboBox2 : form.ComboBox1;
    typed_into->setFocus();
    // Selecting everything first makes the first key replace the old text. Otherwise the keys
    // would be added to "Adversarial" and no row would match a type.
    typed_into->lineEdit()->selectAll();
    QTest::keyClicks(typed_into->lineEdit(), typed);
    // Neither Enter nor leaving the box takes an item of the list for what was typed.
    QTest::keyClick(typed_into->lineEdit(), Qt::Key_Return);
    // Takes the focus away from the box, the second moment at which a combo box could change its
    // text to an item of its list.
    form.Edit4->setFocus();
    QCOMPARE(typed_into->currentText(), typed);
    QCOMPARE(Game_Type_Text(form), game_type);
    QCOMPARE(other->currentText(), game_type);
    // The expected values of both types differ in each thing checked: file name, caption and list.
    // A switch done by half cannot pass in either branch.
    if (game_type == "Cooperative") {
      QCOMPARE(form.Edit1->text(), QString("Stats_coop.html"));
      QCOMPARE(form.Label49->text(), QString("Cooperative Players"));
      QCOMPARE(List_Texts(form), (QStringList{"amy", "Zed"}));
      QCOMPARE(Totals(form),
               (QStringList{"Total Players: 2", "Total Kills: 5", "Total Deaths: 4"}));
    } else {
      QCOMPARE(form.Edit1->text(), QString("Stats_adver.html"));
      QCOMPARE(form.Label49->text(), QString("Adversarial Players"));
      QCOMPARE(form.ListBox1->count(), 25);
    }
  }

  void choosing_from_the_drop_down_list() {
    Write_Stats("coop_stats.log", kCooperative);
    QVERIFY(desk_->Start());
    hawkdesk::TForm1& form = desk_->form1;
    form.ComboBox2->setFocus();
    // The Down key moves from the first item, Adversarial, to the second. This is the path of a
    // choice made from the items, where no text is typed. With no stats.log the list starts empty,
    // so the two players come from the switch.
    QTest::keyClick(form.ComboBox2, Qt::Key_Down);
    QCOMPARE(Game_Type_Text(form), QString("Cooperative"));
    QCOMPARE(form.ComboBox1->currentText(), QString("Cooperative"));
    QCOMPARE(form.ListBox1->count(), 2);
  }

  // Each way the list is read anew shows the stats file as it is then: the players it holds,
  // or none with zero totals when it is missing or damaged (a damaged one is also reported).
  // The window starts on 25 Adversarial players; `action` then changes the file or the type.
  void list_shows_the_file_as_it_is_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("listed");
    QTest::addColumn<QStringList>("totals");
    QTest::addColumn<bool>("error_report");
    const QStringList none{"Total Players: 0", "Total Kills: 0", "Total Deaths: 0"};
    QTest::newRow("switch to a type without a file") << "switch" << 0 << none << false;
    QTest::newRow("switch to a damaged file") << "switch damaged" << 0 << none << true;
    QTest::newRow("Refresh after the file went away") << "remove, refresh" << 0 << none << false;
    QTest::newRow("Refresh after the file was damaged") << "damage, refresh" << 0 << none << true;
    // Players 1 to 5 have 5 games or less and go. That leaves 3000 - (0 + 10 + 20 + 30 + 40) =
    // 2900 kills and 50 - 5 * 2 = 40 deaths.
    QTest::newRow("Delete Players")
        << "Delete Players" << 20
        << QStringList{"Total Players: 20", "Total Kills: 2900", "Total Deaths: 40"} << false;
    QTest::newRow("Delete Player Stats File") << "Delete Player Stats File" << 0 << none << false;
    // The selected name is still in the list when the file disappears. A missing file counts as
    // one without players here, so the list empties and no error is reported.
    QTest::newRow("Delete Player after the file went away")
        << "remove, Delete Player" << 0 << none << false;
    // Here the deletion fails before the list is read anew, so the 25 names and their totals stay.
    // Refresh on the same damage empties the list instead.
    QTest::newRow("Backspace on a damaged file")
        << "damage, Backspace" << 25
        << QStringList{"Total Players: 25", "Total Kills: 3000", "Total Deaths: 50"} << true;
  }

  void list_shows_the_file_as_it_is() {
    QFETCH(QString, action);
    QFETCH(int, listed);
    QFETCH(QStringList, totals);
    QFETCH(bool, error_report);
    Write_Stats("stats.log", Twenty_Five_Players());
    const std::string damage(100, 'x');  // not a whole number of records
    // Written before the start, because typing the new type further down reads this file at once.
    if (action == "switch damaged") Write_File("coop_stats.log", damage);
    QVERIFY(desk_->Start());
    hawkdesk::TForm1& form = desk_->form1;
    // Makes sure the list is full before the action, so that an empty list afterwards is the
    // action's doing. The kills are 10 * (0 + 1 + ... + 24) = 3000.
    QCOMPARE(Totals(form),
             (QStringList{"Total Players: 25", "Total Kills: 3000", "Total Deaths: 50"}));
    if (action.startsWith("switch")) {
      form.ComboBox1->lineEdit()->selectAll();
      // No Enter follows: the switch happens while typing, as soon as the text is complete. The
      // partial texts on the way, such as "Coop", name no type.
      QTest::keyClicks(form.ComboBox1->lineEdit(), "Cooperative");
      QCOMPARE(form.Edit1->text(), QString("Stats_coop.html"));
    } else if (action == "remove, refresh") {
      QVERIFY(QFile::remove("stats.log"));
      form.Button5->click();
    } else if (action == "damage, refresh") {
      Write_File("stats.log", damage);
      form.Button5->click();
    } else if (action == "Delete Players") {
      form.ComboBox4->setCurrentText("Games Played");
      form.Edit4->setText("5");
      form.Button8->click();
    } else if (action == "Delete Player Stats File") {
      // The answer must be set before the click, because the question is asked and answered inside
      // it.
      desk_->dialogs.Answer_Confirm(true);
      form.Button3->click();
    } else if (action == "damage, Backspace") {  // the key's way in reports the error too
      form.ListBox1->setCurrentRow(0);
      Write_File("stats.log", damage);
      QTest::keyClick(form.ListBox1, Qt::Key_Backspace);
    } else if (action == "remove, Delete Player") {
      form.ListBox1->setCurrentRow(0);
      QVERIFY(QFile::remove("stats.log"));
      form.Button6->click();
    }
    QCOMPARE(form.ListBox1->count(), listed);
    QCOMPARE(Totals(form), totals);
    // Looks at the last box only. Deleting the stats file also shows a question and an information
    // box, which must not count as an error report.
    const bool reported = !desk_->dialogs.shown().empty() &&
                          desk_->dialogs.shown().back().kind == BoxKind::kErrorReport;
    QCOMPARE(reported, error_report);
  }

  void a_hundred_thousand_names() {
    std::vector<PlayerRecord> players(100000);
    for (std::size_t i = 0; i < players.size(); ++i) {
      // 7919 shares no factor with 100000, so the products modulo 100000 give each number from 0
      // to 99999 once, in scrambled order: 0, 7919, 15838 and so on. The names are thus distinct
      // and unsorted, and P0 comes first only if the list is sorted.
      players[i].set_name("P" + std::to_string((i * 7919) % players.size()));
      players[i].set_games(1);
    }
    Write_Stats("stats.log", players);
    QVERIFY(desk_->Start());
    QCOMPARE(desk_->form1.ListBox1->count(), 100000);
    QCOMPARE(desk_->form1.ListBox1->item(0)->text(), QString("P0"));
    QCOMPARE(desk_->form1.Label2->text(), QString("Total Players: 100000"));
  }

  // A long ranking turns the message pump (and moves the gauge) a few dozen times a second,
  // not once per record, and ends with the gauge at its maximum.
  void ranking_pumps_messages_at_a_pace() {
    std::vector<PlayerRecord> players(20000);
    for (std::size_t i = 0; i < players.size(); ++i) {
      players[i] = Make_Record("P" + std::to_string(i), static_cast<int>(i % 97), 1, 1, 10);
    }
    Write_Stats("stats.log", players);
    QVERIFY(desk_->Start());
    hawkdesk::TForm1& form = desk_->form1;
    int turns = 0;
    int last_shown = 0;
    QTimer watcher;
    // The lambda refers to locals of this function, so they are declared before the timer and
    // outlive it. Turns outside the ranking are skipped, since they would count against the limit.
    connect(&watcher, &QTimer::timeout, [&] {
      if (!form.Busy()) return;
      ++turns;
      last_shown = form.Gauge1->value();
    });
    // A timer with interval 0 fires when the event loop has handled its waiting events, so its
    // count follows the turns of the message pump during the ranking.
    watcher.start(0);
    QElapsedTimer clock;
    clock.start();
    // The click returns when the ranking is done and the rankings window is shown. The timer can
    // fire during it only because the ranking itself pumps messages, and the clock covers just
    // that span.
    form.Button4->click();
    const qint64 elapsed_ms = clock.elapsed();
    watcher.stop();
    QVERIFY(desk_->form2.isVisible());
    // One turn per interval of the time really spent, plus 4 to spare. Deriving the limit from the
    // measured time keeps it valid on a slow machine, where a longer ranking may pump more often.
    const qint64 most = elapsed_ms / hawkdesk::ProgressPace::kInterval.count() + 4;
    QVERIFY2(turns <= most,
             qPrintable(QString("%1 turns of the pump in %2 ms").arg(turns).arg(elapsed_ms)));
    // The gauge counts records, so its last value seen while busy must be all 20000. A ranking
    // that stopped pumping before the final step would leave a smaller number here.
    QCOMPARE(last_shown, 20000);
  }

  // The names are in the order of a plain string sort, because the test sorts what it saw before
  // comparing. Save adds ComboBox3, the ranking choice, to the controls that View disables.
  void while_ranking_data() {
    QTest::addColumn<bool>("save");
    QTest::addColumn<QStringList>("disabled");
    QTest::newRow("View Player Rankings")
        << false << QStringList{"Button1", "Button3",   "Button4",   "Button5",
                                "Button6", "ComboBox1", "ComboBox2", "Edit1"};
    QTest::newRow("Save") << true << QStringList{"Button1",   "Button3",   "Button4",
                                                 "Button5",   "Button6",   "ComboBox1",
                                                 "ComboBox2", "ComboBox3", "Edit1"};
  }

  // While View Player Rankings or Save ranks, the controls their steps name are disabled, and
  // the ways in that stay open (Delete Players, Backspace, the activation) start nothing.
  void while_ranking() {
    QFETCH(bool, save);
    QFETCH(QStringList, disabled);
    Write_Stats("stats.log", Twenty_Five_Players());
    QVERIFY(desk_->Start());
    hawkdesk::TForm1& form = desk_->form1;
    // These values make an action that slips through visible. A refresh would replace mine.html by
    // the default name, Delete Players with this threshold would clear Edit4 after its work, and
    // Backspace would blank the selected Player01.
    form.Edit1->setText("mine.html");
    form.Edit2->setText("comment");
    form.Edit4->setText("1000000");
    form.ListBox1->setCurrentRow(0);
    QStringList disabled_seen;
    int ticks = 0;
    QTimer watcher;
    connect(&watcher, &QTimer::timeout, [&] {
      // The gauge is paced by the clock of the Env. Moving it an hour on each tick makes the next
      // record due, so that 25 records, otherwise ranked too fast to see, give several ticks.
      desk_->env.Advance(std::chrono::hours(1));  // the next record shows its progress
      // Skips the turns before the first progress, so that the numbered ticks below fall inside
      // the ranking.
      if (!form.Gauge1->isVisible() || form.Gauge1->Progress() == 0) return;
      ++ticks;
      // The first tick notes which controls are disabled, then tries Delete Players and Backspace
      // and hands the activation to the rankings window. The return to the main window waits for
      // the next tick, so that the pump can deliver the first change in between.
      if (ticks == 1) {
        for (QWidget* control : form.findChildren<QWidget*>(
                 QRegularExpression("^(ComboBox\\d|Button\\d|Edit\\d|ListBox1)$"))) {
          if (!control->isEnabled()) disabled_seen << control->objectName();
        }
        // A failed check in here leaves only the lambda, not the test function, but the test still
        // counts as failed.
        QVERIFY(form.Busy());
        form.Button8->click();
        QTest::keyClick(form.ListBox1, Qt::Key_Backspace);
        desk_->form2.show();
        desk_->form2.activateWindow();
      } else if (ticks == 2) {
        // Coming back from the rankings window is the case that normally reads the list anew and
        // resets the file name. During a ranking it must do neither.
        form.activateWindow();
      }
    });
    watcher.start(0);
    (save ? form.Button1 : form.Button4)->click();
    watcher.stop();
    // A third tick means the ranking was still going on after the main window was activated again,
    // so the attempts above really fell within it.
    QVERIFY(ticks >= 3);
    disabled_seen.sort();
    QCOMPARE(disabled_seen, disabled);
    QCOMPARE(Read_Stats("stats.log").size(), std::size_t{25});  // nothing deleted
    // Ranking stores the records in ranked order, which puts Player01 last by skill points. This
    // shows that the ranking ran to its end, and that Backspace did not blank the name.
    QCOMPARE(Read_Stats("stats.log")[24].name(), std::string("Player01"));
    QCOMPARE(form.Edit1->text(), QString("mine.html"));  // no refresh ran
    QCOMPARE(form.Edit4->text(), QString("1000000"));
    // Afterwards: everything enabled, the gauge hidden at 0; View empties the comment box.
    QVERIFY(!form.Busy());
    for (const QString& name : disabled) QVERIFY(form.findChild<QWidget*>(name)->isEnabled());
    QCOMPARE(form.Edit2->text(), save ? QString("comment") : QString());
    QVERIFY(!form.Gauge1->isVisible());
    QCOMPARE(form.Gauge1->Progress(), 0);
    QCOMPARE(Boxes(desk_->dialogs),
             save ? QStringList{"Information: Your HTML File was created successfully."}
                  : QStringList());
  }

  // The button of an action keeps the focus through it: disabled while the action runs, it
  // must not leave the focus to Exit, where Space would quit.
  void an_action_keeps_the_focus_on_its_button() {
    Write_Stats("stats.log", Twenty_Five_Players());
    QVERIFY(desk_->Start());
    hawkdesk::TForm1& form = desk_->form1;
    // The focus is set by hand because click() in code does not move it as a mouse click would.
    form.Button4->setFocus();
    QCOMPARE(QApplication::focusWidget(), form.Button4);
    form.Button4->click();  // shows the rankings window, which becomes active
    // Asks the form for the focus it remembers, since the rankings window is now the active one
    // and the application's focus widget is not in the form.
    QCOMPARE(form.focusWidget(), form.Button4);
    desk_->form2.close();
    form.activateWindow();
    // Activation arrives through the window system some time after the request, so the check is
    // repeated until it holds or times out.
    QTRY_COMPARE(QApplication::focusWidget(), form.Button4);
  }

  // The stats file is missing: nothing is shown, the controls come back, the comment stays.
  void view_without_a_stats_file() {
    QVERIFY(desk_->Start());
    hawkdesk::TForm1& form = desk_->form1;
    form.Edit2->setText("comment");
    form.Button4->click();
    QVERIFY(!desk_->form2.isVisible());
    QVERIFY(form.Button4->isEnabled() && form.ComboBox1->isEnabled() && form.Edit1->isEnabled());
    QCOMPARE(form.Edit2->text(), QString("comment"));
    QVERIFY(!form.Gauge1->isVisible());
    QVERIFY(desk_->dialogs.shown().empty());
    // Looking at a missing file must not create an empty one.
    QVERIFY(!QFile::exists("stats.log"));
  }

  // An error part-way: the error report, and the window usable again.
  void view_ended_by_an_error() {
    std::vector<PlayerRecord> players = Twenty_Five_Players();
    players[3].set_deaths(-1);  // only a damaged file holds this: skill divides by zero
    Write_Stats("stats.log", players);
    QVERIFY(desk_->Start());
    hawkdesk::TForm1& form = desk_->form1;
    form.Button4->click();
    // Exactly one box: the error is reported once and no message of success follows it.
    QCOMPARE(desk_->dialogs.shown().size(), std::size_t{1});
    QCOMPARE(desk_->dialogs.shown()[0].kind, BoxKind::kErrorReport);
    QVERIFY(form.Button4->isEnabled() && form.Button1->isEnabled() && form.ComboBox2->isEnabled());
    QVERIFY(!form.Gauge1->isVisible());
    QVERIFY(!form.Busy());
    // A finished ranking would have stored the records in ranked order. Equality with the original
    // order shows that nothing was written before the error.
    QCOMPARE(Read_Stats("stats.log"), players);  // left as it was
  }

  void rank_key_that_names_nothing_data() {
    QTest::addColumn<bool>("save");
    QTest::newRow("View Player Rankings") << false;
    QTest::newRow("Save") << true;
  }

  void rank_key_that_names_nothing() {
    QFETCH(bool, save);
    const std::vector<PlayerRecord> players = Twenty_Five_Players();
    Write_Stats("stats.log", players);
    QVERIFY(desk_->Start());
    hawkdesk::TForm1& form = desk_->form1;
    // Differs from a valid text in case only, which is enough to be refused, as with the game
    // types. View and Save must answer alike, so both run through the same checks.
    form.ComboBox3->setCurrentText("skill points");
    (save ? form.Button1 : form.Button4)->click();
    QCOMPARE(Boxes(desk_->dialogs),
             QStringList{"Information: 'skill points' is not a ranking; the valid texts are "
                         "\"Skill Points\", \"Kills\", \"Deaths\", \"Rounds Fired\", "
                         "\"Rounds Taken\", \"Average Hit %\", \"Games Played\", \"Kills/Game\""});
    // The original order of the records shows that the refusal came before the ranking, and the
    // next check that no page was begun.
    QCOMPARE(Read_Stats("stats.log"), players);
    QVERIFY(!QFile::exists("Stats_adver.html"));
    QVERIFY(!desk_->form2.isVisible());
    QVERIFY(form.Button1->isEnabled() && form.Button4->isEnabled());
  }

  void save_messages_data() {
    QTest::addColumn<bool>("started");  // false: no game type chosen yet
    QTest::addColumn<bool>("stats_file");
    QTest::addColumn<QString>("message");
    // The stats file exists in this row, so the missing game type alone explains the message.
    QTest::newRow("no game type") << false << true << " You must select a game type. ";
    QTest::newRow("no stats file")
        << true << false << " .log file not found.  HTML file was NOT created.";
    QTest::newRow("created") << true << true << "Your HTML File was created successfully.";
  }

  void save_messages() {
    QFETCH(bool, started);
    QFETCH(bool, stats_file);
    QFETCH(QString, message);
    if (stats_file) Write_Stats("stats.log", Twenty_Five_Players());
    // Without Start() the window is never activated, and the first activation is what chooses the
    // game type. The stats file is written before it in either case.
    if (started) QVERIFY(desk_->Start());
    hawkdesk::TForm1& form = desk_->form1;
    // Set after the start, because the first activation puts the default name into this box.
    form.Edit1->setText("mine.html");
    form.Button1->click();
    QCOMPARE(Boxes(desk_->dialogs), QStringList{"Information: " + message});
    // Of the three messages only the one for success begins with "Your", so the page must exist in
    // that row and be absent in the other two.
    QCOMPARE(QFile::exists("mine.html"), message.startsWith("Your"));
    QCOMPARE(form.Edit1->text(), QString("mine.html"));
    for (QWidget* control :
         {static_cast<QWidget*>(form.ComboBox3), static_cast<QWidget*>(form.Button1),
          static_cast<QWidget*>(form.Edit1)}) {
      QVERIFY(control->isEnabled());
    }
    // A refused Save has to leave the window as a finished one does, with its controls enabled
    // again and the gauge hidden.
    QVERIFY(!form.Gauge1->isVisible());
  }

  // A name the page cannot have: the error report, nothing written, the window usable again.
  void save_refused_data() {
    QTest::addColumn<QString>("file_name");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << ""
                           << "Error: The HTML file needs a name; nothing was written.";
    // Writing the page under this name would destroy the records it is made from.
    QTest::newRow("the stats file")
        << "stats.log"
        << "Error: \"stats.log\" holds Tallyhawk's own data; choose another name for the HTML "
           "file. Nothing was written.";
  }

  void save_refused() {
    QFETCH(QString, file_name);
    QFETCH(QString, message);
    const std::vector<PlayerRecord> players = Twenty_Five_Players();
    Write_Stats("stats.log", players);
    QVERIFY(desk_->Start());
    hawkdesk::TForm1& form = desk_->form1;
    form.Edit1->setText(file_name);
    form.Button1->click();
    QCOMPARE(Boxes(desk_->dialogs), QStringList{message});
    // Equality covers the order too: a Save that goes through leaves the file ranked, so the
    // refusal must come before the ranking.
    QCOMPARE(Read_Stats("stats.log"), players);
    QVERIFY(form.Button1->isEnabled() && form.ComboBox3->isEnabled() && form.Edit1->isEnabled());
    QVERIFY(!form.Gauge1->isVisible());
    QVERIFY(!form.Busy());
  }

  // The page: ranked by the chosen key, with the comment, one row per player.
  void save_writes_the_page() {
    Write_Stats("stats.log", Twenty_Five_Players());
    QVERIFY(desk_->Start());
    hawkdesk::TForm1& form = desk_->form1;
    // Player i has i games, so this key puts Player25 first. The fixture is stored the other way
    // round, which makes the ranking visible in both the page and the file.
    form.ComboBox3->setCurrentText("Games Played");
    form.Edit2->setText("Friday <i>league</i>");
    form.Button1->click();
    const std::string page = Read_File("Stats_adver.html");
    QVERIFY(page.starts_with("<style type=\"text/css\">"));
    QVERIFY(page.ends_with("<tr></tr></table></div>"));
    QVERIFY(page.find('\n') == std::string::npos);
    QVERIFY(page.find("Adversarial <font color=\"FFFFFF\">games.") != std::string::npos);
    QVERIFY(page.find(">Games Played</small>") != std::string::npos);
    // The comment goes into the page as it was typed, with its tags intact and not escaped.
    QVERIFY(page.find("Friday <i>league</i>") != std::string::npos);
    QVERIFY(page.find("Player25") < page.find("Player24"));
    // Saving also reorders the stats file itself. Before it, the first record was Player01.
    QCOMPARE(Read_Stats("stats.log")[0].name(), std::string("Player25"));
    QCOMPARE(form.Player_Table().LoadedCount(), 25);
    QCOMPARE(form.Edit2->text(), QString("Friday <i>league</i>"));  // Save keeps the comment
  }

  void delete_player_data() {
    QTest::addColumn<bool>("backspace");
    QTest::newRow("Delete Player") << false;
    QTest::newRow("Backspace in the list") << true;
  }

  // The selected name is blanked in every record that bears it, without confirmation; the
  // list and totals are read anew.
  void delete_player() {
    QFETCH(bool, backspace);
    std::vector<PlayerRecord> players = Twenty_Five_Players();
    // A second record of the same name at index 25, with numbers of its own, makes sure that the
    // deletion does not stop at the first match at index 4.
    players.push_back(Make_Record("Player05", 1, 1, 1, 10, 33, 44));
    Write_Stats("stats.log", players);
    QVERIFY(desk_->Start());
    hawkdesk::TForm1& form = desk_->form1;
    // Both records are listed as Player05 and the first row found is selected. Which of the two it
    // is makes no difference, because the deletion goes by name.
    form.ListBox1->setCurrentRow(static_cast<int>(List_Texts(form).indexOf("Player05")));
    if (backspace) {
      form.ListBox1->setFocus();
      QTest::keyClick(form.ListBox1, Qt::Key_Backspace);
    } else {
      form.Button6->click();
    }
    QVERIFY(!List_Texts(form).contains("Player05"));
    // Of 26 records the two of Player05 are gone from the list. Kills fall from 3001 to 3001 - 40
    // - 1 = 2960 and deaths from 51 to 51 - 2 - 1 = 48.
    QCOMPARE(form.ListBox1->count(), 24);
    QCOMPARE(Totals(form),
             (QStringList{"Total Players: 24", "Total Kills: 2960", "Total Deaths: 48"}));
    const std::vector<PlayerRecord> stored = Read_Stats("stats.log");
    // Blanking keeps the records in place: there are still 26, and the first one retains its
    // rounds fired (5 * 100), rounds taken (5 * 7) and date. Only readers that skip blank records
    // see fewer players.
    QCOMPARE(stored.size(), players.size());
    QVERIFY(stored[4].is_blank());
    QCOMPARE(stored[4].fired(), 500);
    QCOMPARE(stored[4].taken(), 35);
    QCOMPARE(stored[4].date(), players[4].date());
    QVERIFY(stored[25].is_blank());
    QVERIFY(desk_->dialogs.shown().empty());
    const std::vector<Backup> backups = List_Backups(Default_Env(), "stats.log");
    QCOMPARE(backups.size(), std::size_t(1));  // so that `tallyhawk undo` can put it back
    QCOMPARE(backups[0].action, std::string("delete-player"));
    QCOMPARE(backups[0].record_count(), std::uint64_t(players.size()));
  }

  void other_keys_delete_nothing() {
    Write_Stats("stats.log", Twenty_Five_Players());
    QVERIFY(desk_->Start());
    // A row is selected so that the keys have something they could delete.
    desk_->form1.ListBox1->setCurrentRow(0);
    QTest::keyClick(desk_->form1.ListBox1, Qt::Key_Delete);
    QTest::keyClick(desk_->form1.ListBox1, Qt::Key_X);
    QCOMPARE(Read_Stats("stats.log"), Twenty_Five_Players());
  }

  void delete_players_data() {
    QTest::addColumn<QString>("criterion");
    QTest::addColumn<QString>("threshold");
    QTest::addColumn<int>("kept");
    QTest::addColumn<QString>("message");  // a box shown, if any
    QTest::newRow("games 5 or less") << "Games Played"
                                     << "5" << 20 << "";
    // Player01, with no kills, is the one player at 30 skill points or less, so 24 remain.
    QTest::newRow("skill 30 or less") << "Skill Points"
                                      << "30" << 24 << "";
    // A negative number is valid input, not an error. No player has -1 games or less, so nothing
    // goes and no box appears.
    QTest::newRow("negative games") << "Games Played"
                                    << "-1" << 25 << "";
    QTest::newRow("empty threshold")
        << "Skill Points"
        << "" << 25
        << "Error: " + QString::fromUtf8(kNoThresholdText.data(), kNoThresholdText.size());
    QTest::newRow("not a number") << "Skill Points"
                                  << "abc" << 25 << "Error: 'abc' is not a valid integer value.";
    // "Kills" is a valid ranking in ComboBox3 but not a criterion here. The two boxes have
    // separate lists of valid texts.
    QTest::newRow("criterion that names nothing")
        << "Kills"
        << "5" << 25
        << "Information: 'Kills' is not a criterion; the valid texts are "
           "\"Games Played\", \"Skill Points\"";
  }

  void delete_players() {
    QFETCH(QString, criterion);
    QFETCH(QString, threshold);
    QFETCH(int, kept);
    QFETCH(QString, message);
    Write_Stats("stats.log", Twenty_Five_Players());
    QVERIFY(desk_->Start());
    hawkdesk::TForm1& form = desk_->form1;
    form.ComboBox4->setCurrentText(criterion);
    form.Edit4->setText(threshold);
    form.Button8->click();
    QCOMPARE(Read_Stats("stats.log").size(), std::size_t(kept));
    QCOMPARE(Boxes(desk_->dialogs), message.isEmpty() ? QStringList() : QStringList{message});
    // The threshold is cleared after an accepted deletion, even one that removed nobody, and stays
    // after a refused one.
    QCOMPARE(form.Edit4->text(), message.isEmpty() ? QString() : threshold);
    QVERIFY(!form.Gauge1->isVisible());
    QCOMPARE(form.ListBox1->count(), kept);  // the list shows the file as it is now
    // A backup is kept only when players were removed. The row with -1 games is accepted but
    // leaves none.
    QCOMPARE(List_Backups(Default_Env(), "stats.log").size(), std::size_t(kept < 25 ? 1 : 0));
  }

  // The three states of the path lead to different ends after the same question: a deletion, a
  // notice that there was no file, and an error for something that is not a regular file.
  void delete_stats_file_data() {
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("file");  // what coop_stats.log is: "file", "none" or "folder"
    QTest::addColumn<QString>("message");
    QTest::newRow("Yes") << true << "file"
                         << "Information: Your Cooperative Stats file has been deleted.";
    QTest::newRow("No") << false << "file"
                        << "";
    QTest::newRow("no file") << true << "none"
                             << "Information: There is no Cooperative Stats file; nothing was "
                                "deleted.";
    QTest::newRow("a folder") << true << "folder"
                              << "Error: \"coop_stats.log\" is not a regular file; nothing was "
                                 "deleted.";
  }

  void delete_stats_file() {
    QFETCH(bool, yes);
    QFETCH(QString, file);
    QFETCH(QString, message);
    // Two players are listed first, whatever the row does to the file later. The count at the end
    // then tells a list read anew from one left alone.
    Write_Stats("coop_stats.log", kCooperative);
    QVERIFY(desk_->Start());
    hawkdesk::TForm1& form = desk_->form1;
    form.ComboBox2->setCurrentText("Cooperative");
    // The handler is called directly, so the switch does not depend on whether a text set from
    // code sends the signal that typing sends.
    form.ComboBox2Change();
    // Replaces the file behind the window's back: the form still lists two players when Button3 is
    // clicked, and must find out the real state for itself.
    QFile::remove("coop_stats.log");
    if (file == "file") Write_Stats("coop_stats.log", kCooperative);
    if (file == "folder") QVERIFY(QDir().mkdir("coop_stats.log"));
    desk_->dialogs.Answer_Confirm(yes);
    form.Button3->click();
    // The question comes first in all four rows, even when there turns out to be nothing to
    // delete. After No it is the only box.
    QStringList expected{"Confirm: Are you sure you want to delete your Cooperative Stats file?"};
    if (!message.isEmpty()) expected << message;
    QCOMPARE(Boxes(desk_->dialogs), expected);
    // The path still exists if the answer was No or if it is a folder, which must not be removed.
    QCOMPARE(QFileInfo::exists("coop_stats.log"), !yes || file == "folder");
    // The list shows the file as it is after a deletion; a refused one changed nothing.
    QCOMPARE(form.ListBox1->count(), !yes || file == "folder" ? 2 : 0);
    // Only the row that really deleted a file leaves a backup; a missing file or a folder gives
    // nothing to keep.
    QCOMPARE(List_Backups(Default_Env(), "coop_stats.log").size(),
             std::size_t(yes && file == "file" ? 1 : 0));
  }

  void undo_data() {
    QTest::addColumn<bool>("from_menu");  // the list's context menu, else Ctrl+Z
    QTest::addColumn<bool>("yes");
    QTest::newRow("Ctrl+Z, Yes") << false << true;
    QTest::newRow("Ctrl+Z, No") << false << false;
    QTest::newRow("the list's menu, Yes") << true << true;
  }

  // The newest backed-up action is named with its time in a question; Yes puts the file back,
  // and the list and totals show it.
  void undo() {
    QFETCH(bool, from_menu);
    QFETCH(bool, yes);
    Write_Stats("stats.log", Twenty_Five_Players());
    QVERIFY(desk_->Start());
    hawkdesk::TForm1& form = desk_->form1;
    form.ListBox1->setCurrentRow(static_cast<int>(List_Texts(form).indexOf("Player05")));
    form.Button6->click();  // Delete Player
    QCOMPARE(form.ListBox1->count(), 24);
    // Read before the undo, which adds a backup of its own. The time of this one appears in both
    // expected messages, so it is turned into text with the same function and not written out.
    const std::vector<Backup> backups = List_Backups(Default_Env(), "stats.log");
    QCOMPARE(backups.size(), std::size_t(1));
    const QString time = QString::fromStdString(Local_Time_Text(Default_Env(), backups[0].taken));

    desk_->dialogs.Answer_Confirm(yes);
    if (from_menu) {
      // With this context menu policy Qt builds the menu from the widget's own actions, so
      // triggering the action equals choosing the item without opening a menu that would wait for
      // input. The tab in its text separates the label from the shortcut.
      const QList<QAction*> items = form.ListBox1->actions();
      QCOMPARE(items.size(), 1);
      QCOMPARE(items[0]->text(), QString("Undo\tCtrl+Z"));
      QCOMPARE(form.ListBox1->contextMenuPolicy(), Qt::ActionsContextMenu);
      items[0]->trigger();
    } else {
      // The shortcut is sent to the list, so the list has to hold the focus first.
      form.ListBox1->setFocus();
      QTest::keyClick(form.ListBox1, Qt::Key_Z, Qt::ControlModifier);
    }

    // The question says 25 records although 24 names are listed, since a blanked record stays in
    // the file and the backup was taken before the blanking.
    QStringList expected{"Confirm: Undo Delete Player of " + time +
                         " on the Adversarial stats file? The file is put back as it was before "
                         "it (25 records), and every game recorded since is merged again."};
    if (yes) {
      expected << "Information: The Adversarial stats file is back as it was before Delete "
                  "Player of " +
                      time + " (25 records); 0 games recorded since merged again.";
    }
    QCOMPARE(Boxes(desk_->dialogs), expected);
    QCOMPARE(form.ListBox1->count(), yes ? 25 : 24);
    QCOMPARE(List_Texts(form).contains("Player05"), yes);
    QCOMPARE(Totals(form)[0], yes ? QString("Total Players: 25") : QString("Total Players: 24"));
    // Compares whole records, so Yes must restore the name in its old place. After No the file has
    // to differ, because the deletion stands.
    QCOMPARE(Read_Stats("stats.log") == Twenty_Five_Players(), yes);
    if (!yes) return;

    // The undo took a backup of its own: the next undo offers to undo it.
    const QString undo_time = QString::fromStdString(
        Local_Time_Text(Default_Env(), List_Backups(Default_Env(), "stats.log")[0].taken));
    desk_->dialogs.Answer_Confirm(false);
    form.ListBox1->setFocus();
    QTest::keyClick(form.ListBox1, Qt::Key_Z, Qt::ControlModifier);
    // The earlier boxes are still recorded, so only the last is compared. The count is 25 again
    // because blanking a name had not changed the number of records.
    QCOMPARE(Boxes(desk_->dialogs).last(),
             "Confirm: Undo the Undo of " + undo_time +
                 " on the Adversarial stats file? The file is put back as it was before it (25 "
                 "records), and every game recorded since is merged again.");
  }

  void undo_without_a_backup_or_game_type_data() {
    QTest::addColumn<bool>("game_type");
    QTest::addColumn<QString>("message");
    QTest::newRow("nothing backed up")
        << true
        << "Information: There is nothing to undo: no action on the Adversarial stats file has "
           "been kept.";
    QTest::newRow("no game type") << false << "Information:  You must select a game type. ";
  }

  void undo_without_a_backup_or_game_type() {
    QFETCH(bool, game_type);
    QFETCH(QString, message);
    Write_Stats("stats.log", Twenty_Five_Players());
    if (game_type) QVERIFY(desk_->Start());
    // Called directly because one row never shows the window, and a key needs a window with the
    // focus. Both rows end in a notice without a question first.
    desk_->form1.UndoClick();
    QCOMPARE(Boxes(desk_->dialogs), QStringList{message});
    QCOMPARE(Read_Stats("stats.log"), Twenty_Five_Players());
  }

  // A failing undo ends in the error report, through the shortcut's boundary.
  void undo_that_fails() {
    Write_Stats("stats.log", Twenty_Five_Players());
    QVERIFY(desk_->Start());
    hawkdesk::TForm1& form = desk_->form1;
    form.ListBox1->setCurrentRow(0);
    form.Button6->click();
    QVERIFY(QFile::remove("stats.log"));
    // A folder of the same name takes the place of the file. The undo must copy the present state
    // before it overwrites anything, and a folder cannot be copied as a stats file.
    QVERIFY(QDir().mkdir("stats.log"));  // the present file cannot be kept before the undo
    desk_->dialogs.Answer_Confirm(true);
    form.ListBox1->setFocus();
    QTest::keyClick(form.ListBox1, Qt::Key_Z, Qt::ControlModifier);
    const QStringList boxes = Boxes(desk_->dialogs);
    // The first box is the question, which still comes because the backup exists; the second is
    // the error. The folder must then be left in place.
    QCOMPARE(boxes.size(), 2);
    QVERIFY2(boxes[1].startsWith("Error: "), qPrintable(boxes[1]));
    QVERIFY(QFileInfo("stats.log").isDir());
  }

  void delete_stats_file_without_game_type() {
    // The window is never activated, so it has no game type. The notice must come instead of the
    // question, as there is no file to name in it.
    desk_->form1.Button3->click();
    QCOMPARE(Boxes(desk_->dialogs), QStringList{"Information:  You must select a game type. "});
  }

  void links_data() {
    QTest::addColumn<QString>("target");
    QTest::newRow("Label15") << "mailto:stats@tallyhawk.example";
    QTest::newRow("Label6") << "https://tallyhawk.example/forum/";
    QTest::newRow("Label17") << "https://tallyhawk.example/";
  }

  void links() {
    QFETCH(QString, target);
    hawkdesk::TForm1& form = desk_->form1;
    // Showing the window is enough: the links need no game type, so the test does not wait for an
    // activation.
    form.show();
    auto* link = form.findChild<QLabel*>(QTest::currentDataTag());
    QTest::mouseClick(link, Qt::LeftButton);
    QCOMPARE(desk_->shell.requests().size(), std::size_t{1});
    QCOMPARE(desk_->shell.requests()[0].target, target.toStdString());
    // The form passes itself as the owner of the request, not the label that was clicked.
    QCOMPARE(desk_->shell.requests()[0].owner, &form);
    QCOMPARE(form.Label15->text(), QString("stats@tallyhawk.example"));  // the label's own text
  }

  // The credit, mail and link labels follow the settings file read when the window is made; a
  // malformed one leaves the defaults on the labels and is reported, and opens nothing, when a
  // link is clicked.
  void links_follow_the_settings_file_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("mail_label");
    QTest::addColumn<QString>("credit_label");
    QTest::addColumn<QStringList>("opened");  // Label15, Label6, Label17
    QTest::addColumn<QString>("error");
    QTest::newRow("set") << "[Tallyhawk]\nMailAddress = admin@clan.test\n"
                            "SupportForumUrl = https://clan.test/forum\n"
                            "HomePageUrl = https://clan.test/\nCreditText = Kept by the clan\n"
                         << "admin@clan.test"
                         << "Kept by the clan"
                         << QStringList{"mailto:admin@clan.test", "https://clan.test/forum",
                                        "https://clan.test/"}
                         << "";
    // The faulty line is the second one and lacks its equals sign. The address in it must not
    // reach the label, which keeps its default.
    QTest::newRow("malformed") << "[Tallyhawk]\nMailAddress admin@clan.test\n"
                               << "stats@tallyhawk.example"
                               << "Tallyhawk player statistics" << QStringList()
                               << "Error: Tallyhawk.ini, line 2: \"MailAddress admin@clan.test\" "
                                  "is not a setting (Key = value), a [section] line or a comment.";
  }

  void links_follow_the_settings_file() {
    QFETCH(QString, file);
    QFETCH(QString, mail_label);
    QFETCH(QString, credit_label);
    QFETCH(QStringList, opened);
    QFETCH(QString, error);
    Write_File("Tallyhawk.ini", file.toStdString());
    // The form of the Desk was built in init(), before the settings file existed, so a second form
    // is made here to read it. Its boxes and requests still arrive in the dialogs and shell of the
    // Desk.
    hawkdesk::TForm1 form;
    form.show();
    QCOMPARE(form.Label15->text(), mail_label);
    QCOMPARE(form.Label14->text(), credit_label);
    for (QLabel* link : {form.Label15, form.Label6, form.Label17}) {
      QTest::mouseClick(link, Qt::LeftButton);
    }
    QStringList targets;
    for (const auto& request : desk_->shell.requests())
      targets << QString::fromStdString(request.target);
    QCOMPARE(targets, opened);
    QStringList expected_boxes;
    // Each of the three clicks reports the error anew, and no target is opened. With valid
    // settings no box is expected.
    if (!error.isEmpty()) expected_boxes << error << error << error;
    QCOMPARE(Boxes(desk_->dialogs), expected_boxes);
  }

  void clear_empties_only_the_comment() {
    QVERIFY(desk_->Start());
    hawkdesk::TForm1& form = desk_->form1;
    // All three text boxes are filled, so that clearing one too many would show.
    form.Edit2->setText("comment");
    form.Edit1->setText("mine.html");
    form.Edit4->setText("3");
    QTest::mouseClick(form.Button9, Qt::LeftButton);
    QCOMPARE(form.Edit2->text(), QString());
    QCOMPARE(form.Edit1->text(), QString("mine.html"));
    QCOMPARE(form.Edit4->text(), QString("3"));
  }

  // Coming back from the rankings window re-reads the game type and the list and puts the
  // default file name back; coming back from any other window of the program does not.
  void activation_rule() {
    Write_Stats("stats.log", Twenty_Five_Players());
    QVERIFY(desk_->Start());
    hawkdesk::TForm1& form = desk_->form1;
    std::vector<PlayerRecord> more = Twenty_Five_Players();
    more.push_back(Make_Record("Newcomer", 1, 0, 1, 0));
    // Changes the file without telling the window. The list keeps its 25 names until something
    // reads it again, which makes 26 the sign of a refresh.
    Write_Stats("stats.log", more);
    form.Edit1->setText("mine.html");

    QWidget box;  // stands for a message box of the program
    box.setWindowTitle("box");
    box.show();
    // Activating the box first makes the main window lose the activation. Without that, activating
    // the form again would be no event at all.
    QVERIFY(Desk::Activate(box));
    QVERIFY(Desk::Activate(form));
    QCOMPARE(form.Edit1->text(), QString("mine.html"));
    QCOMPARE(form.ListBox1->count(), 25);

    form.Button4->click();  // shows the rankings window, which becomes active
    // Waits until the rankings window is really active, since the rule depends on the window from
    // which the activation comes back.
    QVERIFY(QTest::qWaitForWindowActive(&desk_->form2));
    form.Edit1->setText("mine.html");
    QVERIFY(Desk::Activate(form));
    QCOMPARE(form.Edit1->text(), QString("Stats_adver.html"));
    QCOMPARE(form.ListBox1->count(), 26);

    // Closing the active rankings window gives the activation back to the main window.
    QVERIFY(Desk::Activate(desk_->form2));
    // The name is changed again because the return just before reset it. Only a new refresh can
    // bring back the default.
    form.Edit1->setText("mine.html");
    desk_->form2.Button1Click();
    // Nothing here activates the form. The wait succeeds only if closing the rankings window hands
    // the activation over by itself.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(form.Edit1->text(), QString("Stats_adver.html"));
  }

 private:
  std::unique_ptr<Desk> desk_;
};

}  // namespace

// Runs the private slots of the class as tests and returns 0 when they pass, otherwise the number
// of failures.
int Run_Form1_Tests(int argc, char** argv) {
  Form1Test test;
  return QTest::qExec(&test, argc, argv);
}

}  // namespace tallyhawk::testing

#include "form1_test.moc"
