#include "platform/shell.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace tallyhawk::platform {
namespace {

bool Is_Executable_File(const QString& path) {
  const QFileInfo file(path);
  return file.isFile() && file.isExecutable();
}

// A target with a scheme of two or more letters ("mailto:", "https:") is a URL.
bool Is_Url(const QString& target) {
  const QUrl url(target, QUrl::StrictMode);
  return url.isValid() && url.scheme().size() > 1;
}

class DesktopShell final : public Shell {
 public:
  bool Open(QWidget*, const QString& target) override {
    if (Is_Url(target)) return QDesktopServices::openUrl(QUrl(target, QUrl::StrictMode));
    const QString program = Find_Program(target);
    return !program.isEmpty() && QProcess::startDetached(program, {});
  }
};

Shell* installed = nullptr;

}  // namespace

QString Find_Program(const QString& name) {
  if (name.isEmpty()) return {};
  if (name.contains('/')) return Is_Executable_File(name) ? QFileInfo(name).absoluteFilePath() : "";
  const QString beside = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(name);
  if (Is_Executable_File(beside)) return beside;
  return QStandardPaths::findExecutable(name);
}

Shell& Current_Shell() {
  static DesktopShell real;
  return installed != nullptr ? *installed : real;
}

ShellScope::ShellScope(Shell& replacement) : previous_(installed) { installed = &replacement; }

ShellScope::~ShellScope() { installed = previous_; }

}  // namespace tallyhawk::platform
