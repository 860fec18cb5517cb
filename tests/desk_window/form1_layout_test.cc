// The main window as the form lays it out: every control's place, caption, font and colour,
// the tab order and the state before any action.
#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "tests/desk_window/desk.h"
#include "tests/desk_window/suites.h"

namespace tallyhawk::testing {
namespace {

// Stands in for a width or height in the geometry table. No real control has a negative width, so
// geometry() can tell such a row from one with a fixed size.
constexpr int kSizedToText = -1;

// Tries the widget classes in turn and returns the text of the first that fits. The fallback text
// differs from an empty caption, so a row that expects "" fails if its control is of a class not
// handled here.
QString Caption(const QWidget* control) {
  if (auto* label = qobject_cast<const QLabel*>(control)) return label->text();
  if (auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
  if (auto* group = qobject_cast<const QGroupBox*>(control)) return group->title();
  if (auto* box = qobject_cast<const QComboBox*>(control)) return box->currentText();
  if (auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
  return "(no caption)";
}

// Qt Test runs init() before and cleanup() after each test function, and again for each data row,
// so a change one row makes to the form cannot reach the next. A slot named like another with
// _data added supplies that slot's rows.
class Form1LayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { desk_ = std::make_unique<Desk>(); }
  void cleanup() { desk_.reset(); }

  // Reads the form as constructed, without showing it. The size and position checked here must
  // therefore be set by the constructor and not by the first show.
  void window() {
    const hawkdesk::TForm1& form = desk_->form1;
    QCOMPARE(form.size(), QSize(642, 420));
    // With equal minimum and maximum sizes the user cannot resize the window, which keeps the
    // absolute positions of the controls valid.
    QCOMPARE(form.minimumSize(), form.maximumSize());  // a fixed border
    QCOMPARE(form.windowTitle(), QString("Tallyhawk  Version 3.3"));
    QVERIFY(!form.windowIcon().availableSizes().isEmpty());  // the icon is built in
    QCOMPARE(form.palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
    QCOMPARE(form.font().family(), QString("Verdana"));
    QCOMPARE(form.font().pointSize(), 8);
    QCOMPARE(form.frameGeometry().center(),
             QGuiApplication::primaryScreen()->availableGeometry().center());
  }

  // Each row is named after the control it describes, and geometry() uses that name to find the
  // control. Positions are relative to the parent: Label18 at (120, 24) counts from the corner of
  // Panel1, not of the form.
  void geometry_data() {
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");  // width kSizedToText: a label sized to its text
    // Leaving out the last two arguments marks a label sized to its text: Label13 becomes
    // QRect(440, 16, -1, -1), whose top left corner is still (440, 16).
    const auto row = [](const char* name, const char* parent, int left, int top,
                        int width = kSizedToText, int height = kSizedToText) {
      QTest::newRow(name) << QString(parent) << QRect(left, top, width, height);
    };
    row("Panel1", "TForm1", 8, 3, 417, 138);
    row("Image1", "Panel1", 8, 8, 401, 121);
    row("Label18", "Panel1", 120, 24, 73, 13);
    row("Bevel1", "TForm1", 432, 8, 201, 129);
    row("Label13", "TForm1", 440, 16);
    row("Label14", "TForm1", 440, 32);
    row("Label10", "TForm1", 440, 48);
    row("Label15", "TForm1", 440, 64);
    row("Label6", "TForm1", 440, 80);
    row("Label17", "TForm1", 440, 96);
    row("GroupBox1", "TForm1", 8, 152, 249, 217);
    row("Label9", "GroupBox1", 8, 24);
    row("ComboBox1", "GroupBox1", 8, 40, 121, 21);
    row("Label16", "GroupBox1", 136, 24);
    row("ComboBox3", "GroupBox1", 136, 40, 105, 21);
    row("Label5", "GroupBox1", 8, 80);
    row("Edit2", "GroupBox1", 8, 101, 145, 21);
    row("Button9", "GroupBox1", 160, 98, 75, 25);
    row("Label7", "GroupBox1", 8, 144);
    row("Label8", "GroupBox1", 8, 160);
    row("Edit1", "GroupBox1", 8, 179, 145, 21);
    row("Button1", "GroupBox1", 160, 176, 75, 25);
    row("GroupBox3", "TForm1", 288, 152, 345, 217);
    row("ComboBox2", "GroupBox3", 208, 16, 113, 21);
    row("Button5", "GroupBox3", 208, 48, 113, 25);
    row("Button6", "GroupBox3", 208, 80, 113, 25);
    row("Label2", "GroupBox3", 208, 112);
    row("Label3", "GroupBox3", 208, 128);
    row("Label4", "GroupBox3", 208, 144);
    row("Label49", "GroupBox3", 48, 120);
    row("Button3", "GroupBox3", 8, 136, 193, 25);
    row("Button8", "GroupBox3", 8, 176, 97, 25);
    row("Label11", "GroupBox3", 112, 188);
    row("Edit4", "GroupBox3", 144, 181, 33, 21);
    row("Label12", "GroupBox3", 184, 188);
    row("ComboBox4", "GroupBox3", 232, 181, 105, 21);
    // The list lies within the rectangle of GroupBox3 (288 to 633 across, 152 to 369 down) but is
    // a child of the form. Its coordinates are the form's, and its stacking against the group
    // matters; list_box() checks that.
    row("ListBox1", "TForm1", 296, 168, 193, 97);
    row("Button2", "TForm1", 8, 384, 129, 25);
    row("Gauge1", "TForm1", 154, 392, 255, 17);
    row("Button4", "TForm1", 424, 384, 209, 25);
  }

  void geometry() {
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    // The search goes through all levels of children, so a control inside a group box is found
    // from the form too. The parent is compared separately, since the same numbers under another
    // parent would be another place.
    auto* control = desk_->form1.findChild<QWidget*>(QTest::currentDataTag());
    QVERIFY(control);
    QCOMPARE(control->parentWidget()->objectName(), parent);
    if (geometry.width() == kSizedToText) {
      QCOMPARE(control->pos(), geometry.topLeft());
      // The size of such a label depends on the font metrics of the machine, so it is compared
      // with the label's own size hint instead of fixed numbers.
      QCOMPARE(control->size(), control->sizeHint());
    } else {
      QCOMPARE(control->geometry(), geometry);
    }
  }

  // These are the captions before the first activation. Label49 is still empty, the totals are
  // zero and Edit1 holds Tallyhawk.html; after an activation in the Adversarial type the file name
  // is Stats_adver.html instead.
  void captions_data() {
    QTest::addColumn<QString>("caption");
    const auto row = [](const char* name, const char* caption) {
      QTest::newRow(name) << QString(caption);
    };
    row("Label18", "Version 3.3");
    row("Label10", "Links:");
    row("Label15", "stats@tallyhawk.example");
    row("Label6", "Support Forum");
    row("Label17", "Tallyhawk Home Page");
    row("GroupBox1", " HTML File Creation ");
    row("Label9", "Select Game Type:");
    row("ComboBox1", "Adversarial");
    row("Label16", "Rank Players by:");
    row("ComboBox3", "Skill Points");
    row("Label5", "Add Comment to html:");
    row("Edit2", "");
    row("Button9", "Clear");
    row("Label7", "Enter file name below, then press Save");
    row("Label8", "(example: MyStats.html )");
    row("Edit1", "Tallyhawk.html");
    row("Button1", "Save");
    row("GroupBox3", " Player Data Utilities");
    row("ComboBox2", "Adversarial");
    row("Button5", "Refresh Players");
    row("Button6", "Delete Player");
    row("Label2", "Total Players: 0");
    row("Label3", "Total Kills: 0");
    row("Label4", "Total Deaths: 0");
    row("Label49", "");
    row("Button3", "Delete Player Stats File");
    row("Button8", "Delete Players");
    row("Label11", "With");
    row("Edit4", "");
    row("Label12", "or Less");
    row("ComboBox4", "Skill Points");
    row("Button2", "Exit");
    row("Button4", "View Player Rankings");
  }

  void captions() {
    QFETCH(QString, caption);
    auto* control = desk_->form1.findChild<QWidget*>(QTest::currentDataTag());
    QVERIFY(control);
    QCOMPARE(Caption(control), caption);
  }

  // The order of the items counts, not just their presence, because the lists are compared whole.
  void choice_boxes_data() {
    QTest::addColumn<QStringList>("items");
    const QStringList game_types{"Adversarial", "Cooperative"};
    QTest::newRow("ComboBox1") << game_types;
    QTest::newRow("ComboBox2") << game_types;
    QTest::newRow("ComboBox3") << QStringList{"Skill Points", "Kills",        "Deaths",
                                              "Rounds Fired", "Rounds Taken", "Average Hit %",
                                              "Games Played", "Kills/Game"};
    QTest::newRow("ComboBox4") << QStringList{"Games Played", "Skill Points"};
  }

  void choice_boxes() {
    QFETCH(QStringList, items);
    auto* box = desk_->form1.findChild<QComboBox*>(QTest::currentDataTag());
    QVERIFY(box);
    // Being editable is also what gives a box the line edit that other tests type into and that
    // tab_order() has to map back to its box.
    QVERIFY(box->isEditable());  // takes typed text too
    QStringList offered;
    for (int i = 0; i < box->count(); ++i) offered << box->itemText(i);
    QCOMPARE(offered, items);
  }

  // Family, size and weight are given per control because they vary inside one parent: in
  // GroupBox1, Label9 uses Verdana while Label7 uses MS Sans Serif. The names compared are those
  // requested, so the fonts need not be installed.
  void fonts_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("bold");
    const auto row = [](const char* name, const char* family, int points, bool bold) {
      QTest::newRow(name) << QString(family) << points << bold;
    };
    row("Label18", "Verdana", 8, true);
    row("Label14", "Verdana", 8, false);
    row("Label15", "Verdana", 8, true);
    row("Label6", "Verdana", 8, true);
    row("Label17", "Verdana", 8, true);
    row("GroupBox1", "MS Sans Serif", 8, true);
    row("Label9", "Verdana", 8, false);
    row("ComboBox1", "MS Sans Serif", 8, false);
    row("ComboBox3", "Verdana", 8, false);
    row("Edit2", "MS Sans Serif", 8, false);
    row("Label7", "MS Sans Serif", 8, false);
    row("Label8", "MS Sans Serif", 8, false);
    row("Edit1", "Verdana", 8, false);
    row("Button1", "Verdana", 8, false);
    row("GroupBox3", "Verdana", 8, true);
    row("Button5", "Verdana", 8, false);
    row("Label2", "Verdana", 7, false);
    row("Label3", "Verdana", 7, false);
    row("Label4", "Verdana", 7, false);
    row("Label49", "Verdana", 8, false);
    row("ListBox1", "Verdana", 8, false);
    row("Button4", "Verdana", 8, false);
  }

  void fonts() {
    QFETCH(QString, family);
    QFETCH(int, points);
    QFETCH(bool, bold);
    auto* control = desk_->form1.findChild<QWidget*>(QTest::currentDataTag());
    QVERIFY(control);
    QCOMPARE(control->font().family(), family);
    QCOMPARE(control->font().pointSize(), points);
    QCOMPARE(control->font().bold(), bold);
  }

  void colours() {
    const hawkdesk::TForm1& form = desk_->form1;
    QCOMPARE(form.Label18->palette().color(QPalette::WindowText), QColor(Qt::red));
    QCOMPARE(form.Label18->palette().color(QPalette::Window), QColor(Qt::black));
    // A plain label does not paint its palette's Window colour unless this is on, so without it
    // the black background would not show.
    QVERIFY(form.Label18->autoFillBackground());
    QCOMPARE(form.Label49->palette().color(QPalette::WindowText), QColor(Qt::red));
    QCOMPARE(form.Button1->palette().color(QPalette::ButtonText), QColor(0xC0, 0xC0, 0xC0));
    QCOMPARE(form.Gauge1->palette().color(QPalette::Highlight), QColor(Qt::blue));
  }

  void banner() {
    const hawkdesk::TForm1& form = desk_->form1;
    // Image1 is 401 by 121, so aligned to the top left and unscaled it cuts 468 - 401 = 67 columns
    // at the right and 134 - 121 = 13 rows at the bottom.
    QCOMPARE(form.Image1->pixmap().size(), QSize(468, 134));  // natural size, clipped
    QCOMPARE(form.Image1->alignment(), Qt::AlignLeft | Qt::AlignTop);
    QVERIFY(!form.Image1->hasScaledContents());
    QVERIFY(form.Label18->geometry().intersects(form.Image1->geometry()));
    // Qt paints sibling widgets in the order of the children list, later ones on top. Creating the
    // label before the picture would hide it.
    QVERIFY(form.Panel1->children().indexOf(form.Label18) >
            form.Panel1->children().indexOf(form.Image1));  // drawn over the picture
  }

  void links_show_a_hand() {
    for (const QWidget* link : {desk_->form1.Label15, desk_->form1.Label6, desk_->form1.Label17}) {
      QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    }
  }

  void list_box() {
    const QListWidget* list = desk_->form1.ListBox1;
    QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
    QVERIFY(list->uniformItemSizes());
    QCOMPARE(list->textElideMode(), Qt::ElideNone);  // a long name shows whole up to the edge
    // A row height can be asked for only when there is a row, so one is added first. It goes
    // through the form because the local pointer is const.
    desk_->form1.ListBox1->addItem("Player01");
    QCOMPARE(list->sizeHintForRow(0), 13);
    // Over the player data group's frame, not behind it.
    QVERIFY(desk_->form1.children().indexOf(desk_->form1.ListBox1) >
            desk_->form1.children().indexOf(desk_->form1.GroupBox3));
  }

  // On a screen of any scale (the screen's DPI, QT_SCALE_FACTOR) the form is drawn whole at
  // that scale, and every caption fits its control.
  void scales_whole() {
    // The window is shown first so that the ratio read below belongs to the screen it is on.
    QVERIFY(desk_->Start());
    hawkdesk::TForm1& form = desk_->form1;
    const qreal scale = form.devicePixelRatio();
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
      QCOMPARE(scale, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    // The grab is measured in device pixels: at a scale of 1.5 it must be 963 by 630.
    QCOMPARE(form.grab().size(), (QSizeF(642, 420) * scale).toSize());
    QCOMPARE(Cut_Captions(form), QStringList());
    QCOMPARE(Cut_Captions(desk_->form2), QStringList());
  }

  void gauge_hidden_at_start() {
    // A child of a window that is not shown counts as invisible anyway. Only with the window up
    // does the next check say something about the gauge itself.
    QVERIFY(desk_->Start());
    QVERIFY(!desk_->form1.Gauge1->isVisible());
    QCOMPARE(desk_->form1.Gauge1->Progress(), 0);
  }

  // From the player list, which has the focus at the start (not Exit, which Space presses).
  void tab_order() {
    QVERIFY(desk_->Start());
    const QStringList expected{"ListBox1",  "Button4", "Button2",   "Button1", "Edit1",
                               "ComboBox1", "Edit2",   "ComboBox3", "Button9", "Button3",
                               "Button5",   "Button6", "ComboBox2", "Button8", "Edit4",
                               "ComboBox4", "ListBox1"};
    // The first entry is where the focus starts, without a key. The 17 names expected therefore
    // take 16 presses of Tab, and the last one proves that the chain closes at the list.
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int i = 1; i < expected.size(); ++i) {
      // The key goes to whatever holds the focus now, so a wrong step is followed from there and
      // the final comparison shows the whole path taken.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QWidget* focus = QApplication::focusWidget();
      // An editable box's line edit holds the focus for its box.
      if (qobject_cast<QComboBox*>(focus->parentWidget())) focus = focus->parentWidget();
      visited << focus->objectName();
    }
    QCOMPARE(visited, expected);
  }

 private:
  std::unique_ptr<Desk> desk_;
};

}  // namespace

// Returns what qExec returns: 0 when the tests pass, otherwise the number that failed.
int Run_Form1_Layout_Tests(int argc, char** argv) {
  Form1LayoutTest test;
  return QTest::qExec(&test, argc, argv);
}

}  // namespace tallyhawk::testing

#include "form1_layout_test.moc"
