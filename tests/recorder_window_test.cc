// hawkrec's window, headless: its layout, activation, Setup, the utilities button, and the
// recording loop driven the way a user drives it. A user's action during recording is posted
// as a message before the click that starts the loop, so it runs when the loop next processes
// its messages, between two passes; no test waits on a clock or on a modal box.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "base/error.h"
#include "platform/application.h"
#include "platform/testing/recording_shell.h"
#include "platform/testing/scripted_dialogs.h"
#include "recorder/window/form1.h"
#include "tests/support/result_log.h"
#include "tests/support/temp_dir.h"

namespace tallyhawk {
namespace {

namespace fs = std::filesystem;
using hawkrec::kRecorderTitle;
using hawkrec::kSetupPrompt;
using hawkrec::TForm1;
using platform::BoxKind;
using testing::LogBlock;
using testing::Read_File;
using testing::Result_Log;
using testing::Write_File;

// The real file system, except that a lock can be made to fail once, that the site's updates
// can be held before they take the stats lock, and that removals outside the test's directory
// (a game directory that addresses the root) are recorded, not done.
class TestFileSystem final : public EnvWrapper {
 public:
  explicit TestFileSystem(fs::path home) : EnvWrapper(Default_Env()), home_(std::move(home)) {}

  bool fail_next_lock = false;
  std::atomic<int> locks = 0;  // every pass takes the lock once, and every site update

  // Holds the locks taken by the site's worker (any thread but the window's) until released.
  void Hold_Site_Updates() {
    const std::scoped_lock lock(mutex_);
    holding_ = true;
  }
  void Wait_Until_An_Update_Is_Held() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return held_ > 0; });
  }
  void Release_Site_Updates() {
    const std::scoped_lock lock(mutex_);
    holding_ = false;
    changed_.notify_all();
  }
  std::vector<std::string> removed_outside;

  bool Remove(const std::string& path) override {
    if (!path.empty() && path.front() == '/' && path.rfind(home_.string() + "/", 0) != 0) {
      removed_outside.push_back(path);
      return false;
    }
    return target().Remove(path);
  }
  std::unique_ptr<Lock> Lock_File(const std::string& path) override {
    ++locks;
    if (std::this_thread::get_id() != window_thread_) {
      std::unique_lock lock(mutex_);
      ++held_;
      changed_.notify_all();
      changed_.wait(lock, [this] { return !holding_; });
    }
    if (fail_next_lock) {
      fail_next_lock = false;
      throw IoError("Cannot lock \"" + path + "\": Input/output error");
    }
    return target().Lock_File(path);
  }

 private:
  fs::path home_;
  const std::thread::id window_thread_ = std::this_thread::get_id();
  std::mutex mutex_;
  std::condition_variable changed_;
  bool holding_ = false;
  int held_ = 0;  // locks of the worker that reached the hold
};

// Runs `action` when the window next processes its messages.
void At_Next_Messages(std::function<void()> action) {
  QMetaObject::invokeMethod(qApp, std::move(action), Qt::QueuedConnection);
}

QString Caption(const QWidget* control) {
  if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
  if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text();
  if (const auto* group = qobject_cast<const QGroupBox*>(control)) return group->title();
  return control->windowTitle();
}

struct Look {
  const char* name;
  QString caption;
  QColor font_colour;
  bool buttons_enabled;
  QString title;
};
const Look kOff{"Off", "Recorder is OFF", Qt::black, true, "Tallyhawk Recorder 3.3"};
const Look kRecording{"Recording", "Recording Players Stats", Qt::red, false, "Recording..."};

const char* kAdversarialLog = TALLYHAWK_FIXTURES "/adversarial_4.log";

// Counts the wakes of the event loop by a watched descriptor turning readable.
class DescriptorWakes : public QObject {
 public:
  DescriptorWakes() { qApp->installEventFilter(this); }
  ~DescriptorWakes() override { qApp->removeEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::SockAct) ++count;
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

class RecorderWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void layout_data();
  void layout();
  void controlsOfTheFormLieAboveTheGroupBox();
  void frameIsFixed();
  void tabOrder();

  void activation_data();
  void activation();
  void activationWithoutSettingFileKeepsTheDirectory();
  void firstShowIsTheFirstActivation();

  void setup_data();
  void setup();
  void setupRestoresTheCurrentDirectory();
  void setupReportsASettingFileThatCannotBeWritten();

  void utilitiesButtonOpensHawkdesk();
  void exitButtonClosesTheWindow();

  void switchingOnAndOff();
  void nestedClicks_data();
  void nestedClicks();
  void failingLogInTheOutermostRun();
  void failingNestedRun();
  void siteDirectoryKeepsTheSiteUpToDate();
  void errorReportIsNotWokenByTheGameDirectory();
  void windowMessagesDoNotEndTheRest();
  void activationWhileRecordingIsIgnored();
  void closingWhileRecordingEndsTheLoop();

 private:
  // Shows the form and lets the platform activate it (its first activation).
  void Show_Form();
  void Expect_Look(const Look& look);
  void Use_Game_Directory();
  // Puts a finished log in place, as the game leaves it when it closes the file.
  void Game_Ends(const char* fixture);
  std::vector<std::string> Game_Files() const;
  std::size_t Stats_Records() const;

  std::unique_ptr<testing::TempDir> dir_;
  fs::path game_;
  std::unique_ptr<TestFileSystem> env_;
  std::unique_ptr<platform::ScriptedDialogs> dialogs_;
  std::unique_ptr<platform::RecordingShell> shell_;
  std::unique_ptr<TForm1> form_;
};

void RecorderWindowTest::init() {
  dir_ = std::make_unique<testing::TempDir>();
  game_ = dir_->path() / "game";
  fs::create_directory(game_);
  env_ = std::make_unique<TestFileSystem>(dir_->path());
  dialogs_ = std::make_unique<platform::ScriptedDialogs>();
  shell_ = std::make_unique<platform::RecordingShell>();
  platform::Set_Application_Title(kRecorderTitle);
  form_ = std::make_unique<TForm1>(*env_);
}

void RecorderWindowTest::cleanup() {
  form_.reset();
  shell_.reset();
  dialogs_.reset();
  env_.reset();
  dir_.reset();
}

void RecorderWindowTest::Show_Form() {
  form_->show();
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void RecorderWindowTest::Expect_Look(const Look& look) {
  QCOMPARE(form_->CheckBox1->text(), look.caption);
  QCOMPARE(form_->CheckBox1->palette().color(form_->CheckBox1->foregroundRole()), look.font_colour);
  QCOMPARE(form_->Button1->isEnabled(), look.buttons_enabled);
  QCOMPARE(form_->Button2->isEnabled(), look.buttons_enabled);
  QCOMPARE(form_->Button3->isEnabled(), look.buttons_enabled);
  QVERIFY(form_->CheckBox1->isEnabled());
  QCOMPARE(QString::fromStdString(platform::Application_Title()), look.title);
  QCOMPARE(form_->windowTitle(), QString("Tallyhawk 3.3"));
}

void RecorderWindowTest::Use_Game_Directory() {
  Write_File("Tallyhawk.inf", game_.string());
  Show_Form();
  QCOMPARE(form_->game_directory(), game_.string());
}

void RecorderWindowTest::Game_Ends(const char* fixture) {
  fs::copy_file(fixture, game_ / "incoming");
  fs::rename(game_ / "incoming", game_ / "RSResults0.log");
}

std::vector<std::string> RecorderWindowTest::Game_Files() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(game_)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

std::size_t RecorderWindowTest::Stats_Records() const {
  return fs::exists("stats.log") ? fs::file_size("stats.log") / PlayerRecord::kSize : 0;
}

// ---- layout ---------------------------------------------------------------------------

void RecorderWindowTest::layout_data() {
  QTest::addColumn<QString>("parent");
  QTest::addColumn<QRect>("geometry");  // width -1: as wide as the caption
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("font");
  QTest::addColumn<bool>("bold");

  QTest::newRow("GroupBox1") << "Form1" << QRect(8, 8, 305, 129) << " Tallyhawk Recorder "
                             << "Verdana" << true;
  QTest::newRow("Label2") << "GroupBox1" << QRect(8, 56, 136, 13) << "Rogue Spear Directory:"
                          << "Verdana" << false;
  QTest::newRow("Label1") << "GroupBox1" << QRect(8, 72, -1, 13)
                          << "Please run Setup to select your Rogue Spear Directory"
                          << "MS Sans Serif" << false;
  QTest::newRow("CheckBox1") << "Form1" << QRect(16, 32, 209, 17) << "Recorder is OFF"
                             << "Verdana" << true;
  QTest::newRow("Button1") << "Form1" << QRect(232, 104, 75, 25) << "Exit"
                           << "Verdana" << false;
  QTest::newRow("Button2") << "Form1" << QRect(16, 104, 129, 25) << "Tallyhawk Utilities"
                           << "Verdana" << false;
  QTest::newRow("Button3") << "Form1" << QRect(152, 104, 75, 25) << "Setup"
                           << "MS Sans Serif" << false;
  QTest::newRow("Form1") << "" << QRect(-1, -1, TForm1::kClientWidth, TForm1::kClientHeight)
                         << "Tallyhawk 3.3"
                         << "MS Sans Serif" << false;
}

void RecorderWindowTest::layout() {
  QFETCH(QString, parent);
  QFETCH(QRect, geometry);
  QFETCH(QString, caption);
  QFETCH(QString, font);
  QFETCH(bool, bold);
  const QString name = QTest::currentDataTag();
  QWidget* control = name == "Form1" ? form_.get() : form_->findChild<QWidget*>(name);
  QVERIFY(control != nullptr);
  QCOMPARE(control->objectName(), name);
  QCOMPARE(control->parentWidget() ? control->parentWidget()->objectName() : QString(), parent);

  QCOMPARE(Caption(control), caption);
  QCOMPARE(control->font().families().value(0), font);
  QCOMPARE(control->font().pixelSize(), 11);
  QCOMPARE(control->font().bold(), bold);

  if (geometry.x() >= 0) QCOMPARE(control->pos(), geometry.topLeft());
  const int width = geometry.width() >= 0 ? geometry.width() : control->sizeHint().width();
  QCOMPARE(control->size(), QSize(width, geometry.height()));
}

// The controls keep their places: the user cannot resize the window, as on Windows.
void RecorderWindowTest::frameIsFixed() {
  QCOMPARE(form_->minimumSize(), QSize(TForm1::kClientWidth, TForm1::kClientHeight));
  QCOMPARE(form_->maximumSize(), form_->minimumSize());
}

void RecorderWindowTest::controlsOfTheFormLieAboveTheGroupBox() {
  QVERIFY(!form_->CheckBox1->isChecked());
  QCOMPARE(form_->backgroundRole(), QPalette::Button);
  QVERIFY(!form_->windowIcon().availableSizes().isEmpty());  // the icon is built in
  for (QWidget* control :
       {static_cast<QWidget*>(form_->CheckBox1), static_cast<QWidget*>(form_->Button1),
        static_cast<QWidget*>(form_->Button2), static_cast<QWidget*>(form_->Button3)}) {
    QVERIFY(form_->GroupBox1->geometry().contains(control->geometry()));
    QCOMPARE(form_->childAt(control->geometry().center()), control);
  }
  Expect_Look(kOff);
}

void RecorderWindowTest::tabOrder() {
  const QStringList named = {"CheckBox1", "Button1", "Button2", "GroupBox1", "Button3"};
  QStringList order;
  QWidget* control = form_->CheckBox1;
  do {
    if (named.contains(control->objectName())) order << control->objectName();
    control = control->nextInFocusChain();
  } while (control != form_->CheckBox1);
  QCOMPARE(order, named);
}

// ---- activation -----------------------------------------------------------------------

void RecorderWindowTest::activation_data() {
  QTest::addColumn<bool>("with_setting");
  QTest::addColumn<QByteArray>("setting");  // "GAME" stands for the game directory
  QTest::addColumn<QString>("label");       // "GAME" likewise

  const QString prompt = "Please run Setup to select your Rogue Spear Directory";
  QTest::newRow("no setting file") << false << QByteArray() << prompt;
  QTest::newRow("empty setting file") << true << QByteArray() << prompt;
  QTest::newRow("game directory") << true << QByteArray("GAME") << "GAME";
  QTest::newRow("only the first line counts") << true << QByteArray("GAME\r\nother") << "GAME";
}

void RecorderWindowTest::activation() {
  QFETCH(bool, with_setting);
  QFETCH(QByteArray, setting);
  QFETCH(QString, label);
  const QByteArray game = QByteArray::fromStdString(game_.string());
  if (with_setting) Write_File("Tallyhawk.inf", setting.replace("GAME", game).toStdString());
  for (int n = 0; n <= 10; ++n) Write_File(game_ / ("RSResults" + std::to_string(n) + ".log"), "x");

  Show_Form();

  QCOMPARE(form_->Label1->text(), label.replace("GAME", game));
  const bool has_directory = setting.startsWith(game);
  QCOMPARE(form_->game_directory(), has_directory ? game_.string() : std::string());
  if (has_directory) {
    QCOMPARE(Game_Files(), std::vector<std::string>{"RSResults10.log"});
    QVERIFY(env_->removed_outside.empty());
  } else {  // the logs of the root directory are addressed, those in `game_` stay
    QCOMPARE(Game_Files().size(), 11u);
    QCOMPARE(env_->removed_outside.size(), 10u);
    QCOMPARE(env_->removed_outside.front(), std::string("/RSResults0.log"));
    QCOMPARE(env_->removed_outside.back(), std::string("/RSResults9.log"));
  }
  QVERIFY(dialogs_->shown().empty());
}

void RecorderWindowTest::activationWithoutSettingFileKeepsTheDirectory() {
  Use_Game_Directory();
  fs::remove("Tallyhawk.inf");
  Write_File(game_ / "RSResults0.log", "x");
  form_->FormActivate();
  QCOMPARE(form_->Label1->text(), QString(kSetupPrompt));
  QCOMPARE(form_->game_directory(), game_.string());
  QVERIFY(Game_Files().empty());
}

// The platform may activate the window late or never (no window manager): its first show
// reads the setting already, and the platform's activation after it does not read it again.
void RecorderWindowTest::firstShowIsTheFirstActivation() {
  Write_File("Tallyhawk.inf", game_.string());
  form_->show();
  QCOMPARE(form_->Label1->text(), QString::fromStdString(game_.string()));

  Write_File("Tallyhawk.inf", "/second");
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  QCOMPARE(form_->game_directory(), game_.string());

  QEvent activate(QEvent::WindowActivate);  // the user comes back to the window
  QCoreApplication::sendEvent(form_.get(), &activate);
  QCOMPARE(form_->game_directory(), std::string("/second"));
}

// ---- Setup ----------------------------------------------------------------------------

void RecorderWindowTest::setup_data() {
  QTest::addColumn<QString>("before");  // the game directory before Setup; "" none
  QTest::addColumn<bool>("confirmed");
  QTest::addColumn<QString>("after");  // what the setting file and Label1 then hold

  QTest::newRow("first choice") << "" << true << "/data/Rogue Spear";
  QTest::newRow("new choice") << "/old/dir" << true << "/data/Rogue Spear";
  QTest::newRow("cancelled keeps the directory") << "/old/dir" << false << "/old/dir";
  QTest::newRow("cancelled without a directory") << "" << false << "";
}

void RecorderWindowTest::setup() {
  QFETCH(QString, before);
  QFETCH(bool, confirmed);
  QFETCH(QString, after);
  if (!before.isEmpty()) Write_File("Tallyhawk.inf", before.toStdString());
  Show_Form();
  dialogs_->Answer_Directory(confirmed ? std::optional<std::string>("/data/Rogue Spear")
                                       : std::nullopt);

  form_->Button3->click();

  QCOMPARE(dialogs_->shown().size(), 1u);
  QCOMPARE(dialogs_->shown()[0].kind, BoxKind::kSelectDirectory);
  QCOMPARE(QString::fromStdString(dialogs_->shown()[0].text),
           before);  // starts at the game directory
  QCOMPARE(dialogs_->shown()[0].owner, static_cast<QWidget*>(form_.get()));
  QCOMPARE(QString::fromStdString(Read_File("Tallyhawk.inf")), after);
  QCOMPARE(form_->Label1->text(), after);
  QCOMPARE(form_->game_directory(), after.toStdString());

  // The next activation reads back what Setup wrote.
  form_->FormActivate();
  QCOMPARE(form_->Label1->text(), after.isEmpty() ? QString(kSetupPrompt) : after);
}

void RecorderWindowTest::setupRestoresTheCurrentDirectory() {
  Show_Form();
  fs::create_directory("elsewhere");
  dialogs_->Answer_Directory(game_.string());
  dialogs_->while_shown = [](const platform::ScriptedDialogs::Box&) {
    fs::current_path("elsewhere");  // a dialog may move the current directory
  };
  form_->Button3->click();
  QCOMPARE(fs::current_path(), dir_->path());
  QCOMPARE(Read_File("Tallyhawk.inf"), game_.string());
  QVERIFY(!fs::exists("elsewhere/Tallyhawk.inf"));
}

void RecorderWindowTest::setupReportsASettingFileThatCannotBeWritten() {
  Show_Form();
  fs::create_directory("Tallyhawk.inf");
  dialogs_->Answer_Directory(game_.string());
  form_->Button3->click();
  QCOMPARE(dialogs_->shown().size(), 2u);
  const auto& report = dialogs_->shown()[1];
  QCOMPARE(report.kind, BoxKind::kErrorReport);
  QCOMPARE(report.caption, std::string("Tallyhawk Recorder 3.3"));
  QCOMPARE(report.text, std::string("Cannot write \"Tallyhawk.inf\": Is a directory."));
  QCOMPARE(form_->Label1->text(), QString::fromStdString(game_.string()));
  QCOMPARE(form_->game_directory(), game_.string());
}

// ---- the utilities and Exit -----------------------------------------------------------

void RecorderWindowTest::utilitiesButtonOpensHawkdesk() {
  Show_Form();
  form_->Button2->click();
  QCOMPARE(shell_->requests().size(), 1u);
  QCOMPARE(shell_->requests()[0].target, std::string("hawkdesk"));
  QCOMPARE(shell_->requests()[0].owner, static_cast<QWidget*>(form_.get()));
  QVERIFY(dialogs_->shown().empty());  // the outcome is not looked at
}

void RecorderWindowTest::exitButtonClosesTheWindow() {
  Show_Form();
  form_->Button1->click();
  QVERIFY(!form_->isVisible());
}

// ---- the recording loop ---------------------------------------------------------------

void RecorderWindowTest::switchingOnAndOff() {
  Use_Game_Directory();
  fs::copy_file(kAdversarialLog, game_ / "RSResults0.log");  // a game before recording began
  Write_File(game_ / "RSResults4.log", "old");
  int steps = 0;

  At_Next_Messages([&] {
    ++steps;
    Expect_Look(kRecording);
    QVERIFY(form_->CheckBox1->isChecked());
    QVERIFY(Game_Files().empty());  // deleted unread
    QCOMPARE(Stats_Records(), 0u);
    fs::copy_file(kAdversarialLog, game_ / "RSResults0.log");  // a game ends
    At_Next_Messages([&] {
      ++steps;
      QCOMPARE(Stats_Records(), 4u);  // merged by the pass in between
      QVERIFY(Game_Files().empty());
      Expect_Look(kRecording);
      form_->CheckBox1->click();  // off
      Expect_Look(kOff);
    });
  });
  form_->CheckBox1->click();  // on: returns when recording is off again

  QCOMPARE(steps, 2);
  QVERIFY(!form_->CheckBox1->isChecked());
  Expect_Look(kOff);
  QCOMPARE(Stats_Records(), 4u);
  QVERIFY(dialogs_->shown().empty());

  // Nothing of the last run survives: switched on again, the loop goes on pass after pass.
  At_Next_Messages([&] {
    At_Next_Messages([&] {
      ++steps;
      Expect_Look(kRecording);
      form_->CheckBox1->click();
    });
  });
  form_->CheckBox1->click();
  QCOMPARE(steps, 3);
  Expect_Look(kOff);
}

void RecorderWindowTest::nestedClicks_data() {
  QTest::addColumn<int>("clicks");  // clicks on the box while recording, each inside the last
  QTest::newRow("one click switches off") << 1;
  QTest::newRow("off, on and off again") << 3;
}

// Each click during recording runs the handler again inside the run before it: the nested
// run deletes all ten logs, shows the Recording look, runs one pass and, finding the box
// unchecked, returns in the Off look; every run around it then ends the same way.
void RecorderWindowTest::nestedClicks() {
  QFETCH(int, clicks);
  Use_Game_Directory();
  std::vector<QString> seen;  // what each nested run shows while its loop runs

  std::function<void(int)> click_inside = [&](int left) {
    At_Next_Messages([&, left] {
      fs::copy_file(kAdversarialLog, game_ / "RSResults0.log");  // not read by any pass
      if (left > 1) click_inside(left - 1);
      At_Next_Messages([&] {  // inside the run the click below starts
        seen.push_back(form_->CheckBox1->text());
        QVERIFY(Game_Files().empty());
      });
      form_->CheckBox1->click();
      Expect_Look(kOff);  // the nested run has ended
    });
  };
  click_inside(clicks);
  form_->CheckBox1->click();

  QCOMPARE(seen, std::vector<QString>(clicks, "Recording Players Stats"));
  QVERIFY(!form_->CheckBox1->isChecked());
  Expect_Look(kOff);
  QCOMPARE(Stats_Records(), 0u);
  QVERIFY(Game_Files().empty());
}

// A pass's error is reported once and recording goes on: the game that cannot be merged waits
// in its queue, the games after it are recorded, and one click switches recording off.
void RecorderWindowTest::failingLogInTheOutermostRun() {
  Use_Game_Directory();
  fs::create_directory("stats.log");  // a stats file that cannot be opened
  At_Next_Messages([&] {
    Game_Ends(kAdversarialLog);
    At_Next_Messages([&] {  // after the pass that met the error
      QCOMPARE(dialogs_->shown().size(), 1u);
      const auto& report = dialogs_->shown()[0];
      QCOMPARE(report.kind, BoxKind::kErrorReport);
      QCOMPARE(report.caption, std::string("Recording..."));
      const QString text = QString::fromStdString(report.text);
      QVERIFY2(text.startsWith("Cannot open \"stats.log\""), qPrintable(text));
      QVERIFY2(text.contains("waits as"), qPrintable(text));
      QVERIFY(text.endsWith('.'));
      QCOMPARE(report.owner, static_cast<QWidget*>(form_.get()));
      QVERIFY(form_->CheckBox1->isChecked());
      Expect_Look(kRecording);
      Game_Ends(TALLYHAWK_FIXTURES "/cooperative_2.log");  // the next game
      At_Next_Messages([&] {
        QVERIFY(fs::exists("coop_stats.log"));
        QCOMPARE(dialogs_->shown().size(), 1u);  // the lasting error is not shown again
        fs::remove("stats.log");                 // put right
        At_Next_Messages([&] {
          QCOMPARE(Stats_Records(), 4u);  // the waiting game, merged
          QVERIFY(Game_Files().empty());
          form_->CheckBox1->click();  // one click: off
        });
      });
    });
  });

  form_->CheckBox1->click();

  QVERIFY(!form_->CheckBox1->isChecked());
  Expect_Look(kOff);
  QCOMPARE(dialogs_->shown().size(), 1u);
}

// SiteDirectory of Tallyhawk.ini: the site is updated after each game, beside the loop. A
// failure to update it is shown once while it lasts, and the games are recorded all the same;
// while an update runs, the window answers and the next game is recorded; the switch turned off
// waits for the update, which leaves the last game on the site.
void RecorderWindowTest::siteDirectoryKeepsTheSiteUpToDate() {
  Write_File("Tallyhawk.ini", "[Tallyhawk]\nSiteDirectory = league\n");
  Write_File("league", "a file where the site's folder belongs");
  Use_Game_Directory();
  At_Next_Messages([&] {
    Game_Ends(kAdversarialLog);
    At_Next_Messages([&] {
      QCOMPARE(Stats_Records(), 4u);
      Game_Ends(TALLYHAWK_FIXTURES "/cooperative_2.log");
      At_Next_Messages([&] {
        QVERIFY(fs::exists("coop_stats.log"));
        form_->CheckBox1->click();  // off
      });
    });
  });

  form_->CheckBox1->click();

  QVERIFY(!form_->CheckBox1->isChecked());
  QVERIFY(form_->CheckBox1->isEnabled());
  QCOMPARE(dialogs_->shown().size(), 1u);  // the lasting failure, shown once
  const QString text = QString::fromStdString(dialogs_->shown()[0].text);
  QVERIFY2(text.contains("The site \"league\" could not be brought up to date"), qPrintable(text));

  fs::remove("league");
  env_->Hold_Site_Updates();
  At_Next_Messages([&] {
    Game_Ends(kAdversarialLog);
    At_Next_Messages([&] {
      env_->Wait_Until_An_Update_Is_Held();
      Game_Ends(TALLYHAWK_FIXTURES "/cooperative_2.log");
      At_Next_Messages([&] {  // the window answers, and the game is merged at once
        QVERIFY(Game_Files().empty());
        QVERIFY(!fs::exists("league/index.html"));
        env_->Release_Site_Updates();
        form_->CheckBox1->click();  // off
      });
    });
  });

  form_->CheckBox1->click();

  QVERIFY(!form_->CheckBox1->isChecked());
  QCOMPARE(dialogs_->shown().size(), 1u);
  QVERIFY(fs::exists("league/index.html"));
  QVERIFY(fs::exists("league/game/4.html"));
}

void RecorderWindowTest::failingNestedRun() {
  Use_Game_Directory();
  bool nested_done = false;
  At_Next_Messages([&] {
    // A log claimed before, which the nested run's pass takes the lock to merge; the lock fails.
    fs::copy_file(kAdversarialLog, game_ / "RSResults0-20261216-120000-0001.claimed");
    env_->fail_next_lock = true;
    form_->CheckBox1->click();
    nested_done = true;
    QCOMPARE(dialogs_->shown().size(), 1u);
    Expect_Look(kOff);  // the nested run ended as it does after a pass that succeeds
  });

  form_->CheckBox1->click();

  QVERIFY(nested_done);
  QCOMPARE(dialogs_->shown()[0].kind, BoxKind::kErrorReport);
  QCOMPARE(dialogs_->shown()[0].caption, std::string("Recording..."));
  QCOMPARE(dialogs_->shown()[0].text,
           std::string("Cannot lock \"Tallyhawk.lock\": Input/output error."));
  QVERIFY(!form_->CheckBox1->isChecked());
  Expect_Look(kOff);  // the outer run ended
}

// While the error report is up, its modal loop runs instead of the recording loop's wait: the
// changing game directory must not wake it, or it spins for as long as the box stays open.
void RecorderWindowTest::errorReportIsNotWokenByTheGameDirectory() {
  Use_Game_Directory();
  fs::create_directory("stats.log");  // a stats file that cannot be opened
  int wakes = -1;
  dialogs_->while_shown = [&](const platform::ScriptedDialogs::Box&) {
    const DescriptorWakes wakes_now;
    Write_File(game_ / "RSResults1.log", "another log");  // the directory changes
    for (int turn = 0; turn < 3; ++turn) QCoreApplication::processEvents();  // the box's loop
    wakes = wakes_now.count;
    At_Next_Messages([&] { form_->CheckBox1->click(); });  // off, once the box is closed
  };
  At_Next_Messages([&] { Game_Ends(kAdversarialLog); });

  form_->CheckBox1->click();

  QCOMPARE(dialogs_->shown().size(), 1u);
  QCOMPARE(wakes, 0);
  Expect_Look(kOff);
}

// While a game only waits on a failed merge the loop rests for seconds; the window's messages
// meanwhile (the pointer moving over it, repaints) are processed without a pass after each.
void RecorderWindowTest::windowMessagesDoNotEndTheRest() {
  Use_Game_Directory();
  fs::create_directory("stats.log");  // a stats file that cannot be opened
  int locks_before = -1;
  int passes_during_messages = -1;
  std::function<void(int)> message = [&](int left) {
    if (left > 0) {
      At_Next_Messages([&, left] { message(left - 1); });
      return;
    }
    passes_during_messages = env_->locks - locks_before;
    form_->CheckBox1->click();  // off
  };
  At_Next_Messages([&] {
    Game_Ends(kAdversarialLog);
    At_Next_Messages([&] {  // in the rest after the pass that met the error
      QCOMPARE(dialogs_->shown().size(), 1u);
      locks_before = env_->locks;
      message(50);
    });
  });

  form_->CheckBox1->click();

  QCOMPARE(passes_during_messages, 0);
  Expect_Look(kOff);
}

// The window may be activated while recording (an error box closes, the user comes back from
// the game): the logs are not deleted then, nor the game directory read again.
void RecorderWindowTest::activationWhileRecordingIsIgnored() {
  Use_Game_Directory();
  At_Next_Messages([&] {
    Write_File("Tallyhawk.inf", "/somewhere/else");
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(form_.get(), &activate);
    QCOMPARE(form_->game_directory(), game_.string());
    form_->CheckBox1->click();
  });
  form_->CheckBox1->click();
  Expect_Look(kOff);
  QCOMPARE(form_->game_directory(), game_.string());
}

// Closing the window ends the loop once the current pass and its messages are done: the log
// that arrives meanwhile is left for the next start, and the window closes in the Off look.
void RecorderWindowTest::closingWhileRecordingEndsTheLoop() {
  Use_Game_Directory();
  At_Next_Messages([&] {
    form_->close();
    fs::copy_file(kAdversarialLog, game_ / "RSResults0.log");
  });
  form_->CheckBox1->click();
  QVERIFY(!form_->isVisible());
  QVERIFY(form_->CheckBox1->isChecked());
  Expect_Look(kOff);
  QCOMPARE(Game_Files(), std::vector<std::string>{"RSResults0.log"});
}

}  // namespace tallyhawk

QTEST_MAIN(tallyhawk::RecorderWindowTest)
#include "recorder_window_test.moc"
