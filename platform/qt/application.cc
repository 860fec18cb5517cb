// The Qt back end of the application, its title, the message pump and the handlers' wait.
#include "platform/application.h"

#include <QApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

namespace tallyhawk::platform {

struct Application::State {
  QApplication application;
  State(int& argc, char** argv) : application(argc, argv) {}
};

// QApplication also takes the user's regional formats (setlocale).
Application::Application(int& argc, char** argv, const char* desktop_name)
    : state_(std::make_unique<State>(argc, argv)) {
  QGuiApplication::setDesktopFileName(desktop_name);
}

Application::~Application() = default;

int Application::Run() { return QApplication::exec(); }

void Quit() { QCoreApplication::exit(0); }

void Set_Application_Title(const std::string& title) {
  QGuiApplication::setApplicationDisplayName(QString::fromStdString(title));
}

std::string Application_Title() { return QGuiApplication::applicationDisplayName().toStdString(); }

std::string Path_Text(const std::string& path) {
  return QFile::decodeName(path.c_str()).toStdString();
}

std::string Text_Path(const std::string& text) {
  return QFile::encodeName(QString::fromStdString(text)).toStdString();
}

void Process_Messages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

// The wake descriptor wakes the event loop through a socket notifier that is armed for one wake
// of one wait: a descriptor left readable would otherwise wake every other event loop without
// end, such as the modal loop of a box that the handler shows between two waits, or of one that
// a handler run from within the wait shows. The timer ends the wait.
struct MessageWait::State {
  std::unique_ptr<QSocketNotifier> wake;
  QTimer timeout;
};

MessageWait::MessageWait(std::intptr_t wake) : state_(std::make_unique<State>()) {
  if (wake != kNoWake) {
    state_->wake = std::make_unique<QSocketNotifier>(wake, QSocketNotifier::Read);
    state_->wake->setEnabled(false);
    QObject::connect(state_->wake.get(), &QSocketNotifier::activated, state_->wake.get(),
                     [notifier = state_->wake.get()] { notifier->setEnabled(false); });
  }
  state_->timeout.setSingleShot(true);
  state_->timeout.setTimerType(Qt::CoarseTimer);
}

MessageWait::~MessageWait() = default;

void MessageWait::Wait_And_Process(int timeout_ms) {
  if (state_->wake) state_->wake->setEnabled(true);
  state_->timeout.start(timeout_ms);
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  state_->timeout.stop();
  if (state_->wake) state_->wake->setEnabled(false);
}

}  // namespace tallyhawk::platform
