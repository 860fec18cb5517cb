// The Qt back end of the shell: the desktop's URL handlers and detached programs.
#include "platform/shell.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace tallyhawk::platform {
namespace {

bool Is_Executable_File(const QString& path) {
  const QFileInfo file(path);
  // Folders usually carry the execute permission too, so isFile() is needed to keep them out.
  return file.isFile() && file.isExecutable();
}

QString Found(const QString& name) {
  // A name with a slash is never searched for: a relative one is resolved against the current
  // directory, and a failure gives an empty string.
  if (name.contains('/')) return Is_Executable_File(name) ? QFileInfo(name).absoluteFilePath() : "";
  const QString beside = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(name);
  if (Is_Executable_File(beside)) return beside;
  return QStandardPaths::findExecutable(name);
}

class DesktopShell final : public Shell {
 public:
  bool Open(Window*, const std::string& target) override {
    if (Is_Url(target)) {
      // Strict mode refuses a malformed URL instead of mending it.
      const QUrl url(QString::fromStdString(target), QUrl::StrictMode);
      return url.isValid() && QDesktopServices::openUrl(url);
    }
    const std::string program = Find_Program(target);
    // Success means that the program was started; its exit is not waited for.
    return !program.empty() && QProcess::startDetached(QFile::decodeName(program.c_str()), {});
  }
};

}  // namespace

std::string Find_Program(const std::string& name) {
  if (name.empty()) return {};
  // File names cross in the system's file name encoding, both ways.
  return QFile::encodeName(Found(QFile::decodeName(name.c_str()))).toStdString();
}

Shell& System_Shell() {
  static DesktopShell shell;
  return shell;
}

}  // namespace tallyhawk::platform
