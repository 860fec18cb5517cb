#include "recorder/window/idle_wait.h"

#include <QCoreApplication>

#include "platform/application.h"
#include "recorder/read_results.h"

namespace tallyhawk::hawkrec {

IdleWait::IdleWait(Env& env, const std::string& game_dir)
    : watch_(env.Watch_Directory(game_dir, kResultsLogName)) {
  if (const std::intptr_t handle = watch_->Wait_Handle(); handle != DirectoryWatch::kNoWaitHandle)
    changed_ = std::make_unique<QSocketNotifier>(handle, QSocketNotifier::Read);
  fallback_.setSingleShot(true);
  fallback_.setTimerType(Qt::CoarseTimer);
}

void IdleWait::Process_Messages_Or_Wait(int fallback_ms) {
  if (fallback_ms == 0) {
    platform::Process_Messages();
    return;
  }
  fallback_.start(fallback_ms);
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  fallback_.stop();
  watch_->Wait(0);  // takes the changes that woke the wait, so they do not wake the next one
}

}  // namespace tallyhawk::hawkrec
