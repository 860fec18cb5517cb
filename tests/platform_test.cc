// The platform layer, headless: the error report's text, the scripted dialogs and shell that
// the window tests rely on, the handler boundary, the program search, the gauge and pictures as
// QImages.
#include <QtTest>
#include <climits>
#include <filesystem>
#include <stdexcept>

#include "base/error.h"
#include "platform/application.h"
#include "platform/controls.h"
#include "platform/handler.h"
#include "platform/picture_image.h"
#include "platform/placement.h"
#include "platform/shell.h"
#include "platform/testing/recording_shell.h"
#include "platform/testing/scripted_dialogs.h"
#include "tests/support/temp_dir.h"

namespace tallyhawk::platform {

// Qt Test finds the tests through the private slots, so a test has to be declared there to run. A
// slot whose name ends in _data fills a table, and the slot of the same name without that ending
// then runs once for each row.
class PlatformTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this before each test function and each data row. It undoes the "Recording..."
  // title some tests set, and scriptedDialogsAnswerInOrder counts on this title for its captions.
  void init() { Set_Application_Title("Tallyhawk 3.3"); }

  void applicationTitleIsNotTheWindowCaption();
  void processMessagesRunsWhatIsPending();

  void errorReport_data();
  void errorReport();
  void handlerBoundaryReportsAndGoesOn();

  void scriptedDialogsAnswerInOrder();
  void scriptedDialogsAnswerUnexpectedBoxesNo();
  void scopesNest();

  void recordingShell();
  void urlOrProgram_data();
  void urlOrProgram();
  void findProgram();

  void gaugeKeepsProgressWithinItsMaximum();
  void gaugeShowsAPercentage();

  void besideItsOwner_data();
  void besideItsOwner();

  void pictureAsQImage();
};

void PlatformTest::applicationTitleIsNotTheWindowCaption() {
  QWidget window;
  window.setWindowTitle("Tallyhawk 3.3");
  Set_Application_Title("Recording...");
  QCOMPARE(Application_Title(), std::string("Recording..."));
  QCOMPARE(window.windowTitle(), QString("Tallyhawk 3.3"));
}

void PlatformTest::processMessagesRunsWhatIsPending() {
  int runs = 0;
  // The queued connection posts the call to the event loop instead of making it here, so the
  // counter can rise only when pending events are processed.
  QMetaObject::invokeMethod(
      qApp, [&] { ++runs; }, Qt::QueuedConnection);
  Process_Messages();
  QCOMPARE(runs, 1);
  Process_Messages();  // returns at once with nothing pending
  QCOMPARE(runs, 1);
}

void PlatformTest::errorReport_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("shown");
  QTest::newRow("full stop added") << "'abc' is not a valid integer value"
                                   << "'abc' is not a valid integer value.";
  QTest::newRow("ends in a full stop") << "Disk full."
                                       << "Disk full.";
  QTest::newRow("ends in a bracket") << "kept (as \"x\")"
                                     << "kept (as \"x\").";
  QTest::newRow("ends in an ellipsis") << "Wait..."
                                       << "Wait...";
  // The blank is not trimmed: the last character is no full stop, so one is added after it.
  QTest::newRow("ends in a blank") << "Broken "
                                   << "Broken .";
  QTest::newRow("empty") << ""
                         << ".";
}

void PlatformTest::errorReport() {
  QFETCH(QString, text);
  QFETCH(QString, shown);
  // While this object lives it is what Current_Dialogs() returns, so the report is recorded and no
  // real box waits for a click. It has to exist before the call below.
  ScriptedDialogs dialogs;
  // A title other than the one from init() shows that the caption is read when the box is shown.
  Set_Application_Title("Recording...");
  QWidget owner;
  Current_Dialogs().Error_Report(&owner, text.toStdString());
  QCOMPARE(dialogs.shown().size(), 1u);
  QCOMPARE(dialogs.shown()[0].kind, BoxKind::kErrorReport);
  QCOMPARE(dialogs.shown()[0].caption, std::string("Recording..."));
  QCOMPARE(QString::fromStdString(dialogs.shown()[0].text), shown);
  QCOMPARE(dialogs.shown()[0].owner, &owner);
}

void PlatformTest::handlerBoundaryReportsAndGoesOn() {
  ScriptedDialogs dialogs;
  int after = 0;
  // A null owner is allowed. Both the program's own Error and a plain standard exception must stop
  // at the boundary and become a report with the full stop added. The third handler running proves
  // that neither escaped.
  Run_Handler(nullptr, [] { throw Error("Cannot open \"stats.log\": Permission denied"); });
  Run_Handler(nullptr, [] { throw std::runtime_error("bad thing"); });
  Run_Handler(nullptr, [&] { ++after; });
  QCOMPARE(after, 1);
  QCOMPARE(dialogs.shown().size(), 2u);
  QCOMPARE(dialogs.shown()[0].text, std::string("Cannot open \"stats.log\": Permission denied."));
  QCOMPARE(dialogs.shown()[1].text, std::string("bad thing."));
}

void PlatformTest::scriptedDialogsAnswerInOrder() {
  ScriptedDialogs dialogs;
  // The answers form one queue across both kinds of box, so they must be queued in the order in
  // which the boxes below appear.
  dialogs.Answer_Confirm(true);
  dialogs.Answer_Directory("/games/rs");
  dialogs.Answer_Confirm(false);
  dialogs.Answer_Directory(std::nullopt);
  Dialogs& current = Current_Dialogs();

  QVERIFY(current.Confirm(nullptr, "Delete?"));
  current.Information(nullptr, "Done.");  // asks nothing, takes no answer
  QCOMPARE(current.Select_Directory(nullptr, "/start"), std::optional<std::string>("/games/rs"));
  QVERIFY(!current.Confirm(nullptr, "Really?"));
  // A queued nullopt stands for a cancelled choice. The result looks the same as with no answer
  // queued, so the pending count below is what shows that the answer was used up.
  QCOMPARE(current.Select_Directory(nullptr, ""), std::optional<std::string>());
  QCOMPARE(dialogs.pending_answers(), 0u);

  const auto& shown = dialogs.shown();
  QCOMPARE(shown.size(), 5u);
  // For a directory box the recorded text is the starting directory, which may be empty.
  const std::vector<std::pair<BoxKind, std::string>> expected = {
      {BoxKind::kConfirm, "Delete?"},
      {BoxKind::kInformation, "Done."},
      {BoxKind::kSelectDirectory, "/start"},
      {BoxKind::kConfirm, "Really?"},
      {BoxKind::kSelectDirectory, ""}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    QCOMPARE(shown[i].kind, expected[i].first);
    QCOMPARE(shown[i].text, expected[i].second);
  }
  QCOMPARE(shown[0].caption, std::string("Tallyhawk 3.3"));
  QCOMPARE(shown[1].caption, std::string("Tallyhawk 3.3"));
}

void PlatformTest::scriptedDialogsAnswerUnexpectedBoxesNo() {
  ScriptedDialogs dialogs;
  // With nothing queued a confirmation is refused and a directory choice is cancelled, so a box
  // the test did not foresee cannot set off an action.
  QVERIFY(!Current_Dialogs().Confirm(nullptr, "Unexpected?"));
  QCOMPARE(Current_Dialogs().Select_Directory(nullptr, "/x"), std::optional<std::string>());

  dialogs.Answer_Directory("/games");  // queued for a directory, not a confirmation
  QVERIFY(!Current_Dialogs().Confirm(nullptr, "Sure?"));
  // The confirmation did not take the directory answer. It stays at the front of the queue for the
  // Select_Directory call further down.
  QCOMPARE(dialogs.pending_answers(), 1u);
  QCOMPARE(dialogs.shown().size(), 3u);

  int seen = 0;
  // The hook runs while the box counts as open, before its answer is returned. A failing QCOMPARE
  // in here leaves just the lambda, without counting, so the check of seen fails as well.
  dialogs.while_shown = [&](const ScriptedDialogs::Box& box) {
    QCOMPARE(box.kind, BoxKind::kSelectDirectory);
    ++seen;
  };
  QCOMPARE(Current_Dialogs().Select_Directory(nullptr, "/"), std::optional<std::string>("/games"));
  QCOMPARE(seen, 1);
}

void PlatformTest::scopesNest() {
  // The address is kept to prove that the dialogs in force before the scopes are put back, not
  // merely some other object.
  Dialogs* const real = &Current_Dialogs();
  {
    ScriptedDialogs outer;
    QCOMPARE(&Current_Dialogs(), static_cast<Dialogs*>(&outer));
    {
      ScriptedDialogs inner;
      Current_Dialogs().Information(nullptr, "inner");
      QCOMPARE(inner.shown().size(), 1u);
    }
    // The inner object is gone, so the outer one is current again. Its count of 1 also shows that
    // the box named "inner" was not recorded here.
    Current_Dialogs().Information(nullptr, "outer");
    QCOMPARE(outer.shown().size(), 1u);
  }
  QCOMPARE(&Current_Dialogs(), real);
}

void PlatformTest::recordingShell() {
  Shell* const real = &Current_Shell();
  {
    // The argument is the result that Open gives, here a failure. The request is recorded all the
    // same, with its owner.
    RecordingShell shell(false);
    QWidget owner;
    QVERIFY(!Current_Shell().Open(&owner, "mailto:someone@example.org"));
    QCOMPARE(shell.requests().size(), 1u);
    QCOMPARE(shell.requests()[0].owner, &owner);
    QCOMPARE(shell.requests()[0].target, std::string("mailto:someone@example.org"));
  }
  QCOMPARE(&Current_Shell(), real);
}

void PlatformTest::urlOrProgram_data() {
  QTest::addColumn<QString>("target");
  QTest::addColumn<bool>("url");
  QTest::newRow("web page") << "https://example.org/forum" << true;
  QTest::newRow("mail") << "mailto:someone@example.org" << true;
  QTest::newRow("scheme with plus") << "svn+ssh://host/x" << true;
  QTest::newRow("program") << "hawkdesk" << false;
  // "C:" has the form of a URL scheme, but a single letter before the colon has to be taken as a
  // drive.
  QTest::newRow("drive letter") << "C:\\Games\\hawkdesk.exe" << false;
  QTest::newRow("path with a colon") << "./a:b" << false;
  // A scheme must begin with a letter, so the "://" further on does not make this a URL.
  QTest::newRow("digit first") << "1http://x" << false;
  QTest::newRow("empty") << "" << false;
}

void PlatformTest::urlOrProgram() {
  QFETCH(QString, target);
  QFETCH(bool, url);
  QCOMPARE(Is_Url(target.toStdString()), url);
}

// The program's own folder comes first, then PATH; a program in the current directory is not
// started by its bare name.
void PlatformTest::findProgram() {
  // The temporary folder is also the current directory during the test: files are written under
  // bare names and found again below this path.
  testing::TempDir dir;
  const std::string here = dir.path().string();
  testing::Write_File("tool", "#!/bin/sh\n");
  // The execute permission is what sets this file apart from "plain" and "sh", which are written
  // without it.
  std::filesystem::permissions("tool", std::filesystem::perms::owner_exec,
                               std::filesystem::perm_options::add);
  testing::Write_File("plain", "not a program");
  testing::Write_File("sh", "not a program either");  // not executable: PATH's sh is found

  QCOMPARE(Find_Program("tool"), std::string());
  // A name with a slash in it is looked up from the current directory, and the result is an
  // absolute path.
  QCOMPARE(Find_Program("./tool"), here + "/tool");
  QCOMPARE(Find_Program("plain"), std::string());
  QCOMPARE(Find_Program("no-such-program-anywhere"), std::string());
  QCOMPARE(Find_Program(""), std::string());
  // PATH may hold sh in different folders, so just the ending is compared. The next check rules
  // out the file written above, which would match that ending too.
  QVERIFY(Find_Program("sh").ends_with("/sh"));
  QVERIFY(Find_Program("sh") != here + "/sh");
  QCOMPARE(Find_Program(QCoreApplication::applicationName().toStdString()),
           QCoreApplication::applicationFilePath().toStdString());  // in the program's own folder
}

void PlatformTest::gaugeKeepsProgressWithinItsMaximum() {
  Gauge gauge;
  QCOMPARE(gauge.MaxValue(), 100);
  QCOMPARE(gauge.orientation(), Qt::Horizontal);
  gauge.SetMaxValue(10);
  gauge.SetProgress(15);
  QCOMPARE(gauge.Progress(), 10);
  gauge.SetProgress(-3);
  QCOMPARE(gauge.Progress(), 0);
  gauge.SetProgress(4);
  // Progress is 4 here, so a plain int addition would overflow. The sum has to stop at the maximum
  // of 10.
  gauge.AddProgress(INT_MAX);  // no overflow
  QCOMPARE(gauge.Progress(), 10);
  gauge.AddProgress(INT_MIN);
  QCOMPARE(gauge.Progress(), 0);
  gauge.SetProgress(8);
  // Lowering the maximum below the progress pulls the progress down with it, from 8 to 5.
  gauge.SetMaxValue(5);
  QCOMPARE(gauge.Progress(), 5);
  QCOMPARE(gauge.value(), 5);  // a new maximum is shown at once, with the progress
  gauge.SetMaxValue(-1);
  QCOMPARE(gauge.MaxValue(), 0);
  QCOMPARE(gauge.text(), QString("0%"));
  // Qt shows a progress bar whose minimum and maximum are both 0 as busy. The bar's own range must
  // therefore stay non-empty even though MaxValue() is 0.
  QVERIFY(gauge.maximum() > gauge.minimum());  // never the busy indicator
}

void PlatformTest::gaugeShowsAPercentage() {
  Gauge gauge;
  gauge.SetMaxValue(200);
  gauge.SetProgress(51);
  QCOMPARE(gauge.value(), 51);  // shown at once
  // 51 of 200 is 25.5 percent, and the fraction is dropped, not rounded.
  QCOMPARE(gauge.text(), QString("25%"));
  QCOMPARE(gauge.palette().color(QPalette::Highlight), QColor(Qt::blue));
  QVERIFY(gauge.isTextVisible());
}

// A window of 300 x 200 beside its owner, in a work area of 1024 x 768 below a 30-pixel panel.
void PlatformTest::besideItsOwner_data() {
  QTest::addColumn<QRect>("owner");
  QTest::addColumn<QPoint>("placed");
  // The right side is tried first: the owner ends at 100 + 400 = 500, and 500 + 300 = 800 still
  // fits in 1024.
  QTest::newRow("room on the right") << QRect(100, 100, 400, 300) << QPoint(500, 100);
  // On the right 900 + 300 would pass 1024, so the window goes to 500 - 300 = 200.
  QTest::newRow("room on the left") << QRect(500, 100, 400, 300) << QPoint(200, 100);
  // Neither side has 300 pixels free. Above, 400 - 200 = 200 is still below the panel's edge at
  // 30.
  QTest::newRow("room above only") << QRect(100, 400, 850, 300) << QPoint(100, 200);
  QTest::newRow("room below only") << QRect(100, 30, 850, 300) << QPoint(100, 330);
  // The left side gives x = 800 - 300 = 500. At y = 600 the window would end at 800, so it is
  // moved up to 768 - 200 = 568.
  QTest::newRow("owner at the bottom right, moved in")
      << QRect(800, 600, 224, 168) << QPoint(500, 568);
  // The free strips are 87 pixels left and right, 120 above and 118 below. Above, the window
  // starts at 30 and covers 80 rows of the owner, against 82 below.
  QTest::newRow("no free room: above, covering least")
      << QRect(87, 150, 850, 500) << QPoint(87, 30);
  QTest::newRow("owner off the screen's edge") << QRect(-50, 500, 300, 100) << QPoint(250, 500);
}

void PlatformTest::besideItsOwner() {
  QFETCH(QRect, owner);
  QFETCH(QPoint, placed);
  const Rect place =
      Beside({owner.x(), owner.y(), owner.width(), owner.height()}, 300, 200, {0, 30, 1024, 738});
  QCOMPARE(QRect(place.left, place.top, place.width, place.height), QRect(placed, QSize(300, 200)));
}

// Rows of 3 pixels, 9 bytes: the QImage pads its rows to 12.
void PlatformTest::pictureAsQImage() {
  const Picture picture{3, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}};
  const QImage image = To_QImage(picture);
  QCOMPARE(image.size(), QSize(3, 2));
  QCOMPARE(image.format(), QImage::Format_RGB888);
  QCOMPARE(image.pixelColor(0, 0), QColor(1, 2, 3));
  QCOMPARE(image.pixelColor(2, 0), QColor(7, 8, 9));
  // The second row starts at byte 9 of the picture but at byte 12 of the image. Taking the bytes
  // without regard to the padding would give 13, 14, 15 here.
  QCOMPARE(image.pixelColor(0, 1), QColor(10, 11, 12));
  QCOMPARE(image.pixelColor(2, 1), QColor(16, 17, 18));
}

}  // namespace tallyhawk::platform

// This supplies main() with the application object that the widgets and qApp need. The moc file is
// included after it because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(tallyhawk::platform::PlatformTest)
#include "platform_test.moc"
