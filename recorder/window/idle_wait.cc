#include "recorder/window/idle_wait.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace tallyhawk {

IdleWait::IdleWait(const std::string& game_dir) {
  const QString directory =
      game_dir.empty() ? "/" : QFile::decodeName(QByteArray::fromStdString(game_dir));
  if (QFileInfo(directory).isDir()) watch_.addPath(directory);  // else the fallback alone
  fallback_.setSingleShot(true);
  fallback_.setTimerType(Qt::CoarseTimer);
}

void IdleWait::Process_Messages_Or_Wait(int fallback_ms) {
  fallback_.start(fallback_ms);
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  fallback_.stop();
}

}  // namespace tallyhawk
