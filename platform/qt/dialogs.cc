// The Qt back end of the message boxes and the directory dialog.
#include "platform/dialogs.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace tallyhawk::platform {
namespace {

class QtDialogs final : public Dialogs {
 protected:
  bool Show_Box(Window* owner, BoxKind kind, const std::string& caption,
                const std::string& text) override {
    QMessageBox::Icon icon = QMessageBox::Information;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    if (kind == BoxKind::kConfirm) {
      icon = QMessageBox::Question;
      buttons = QMessageBox::Yes | QMessageBox::No;
    } else if (kind == BoxKind::kErrorReport) {
      icon = QMessageBox::Critical;
    }
    QMessageBox box(icon, QString::fromStdString(caption), QString::fromStdString(text), buttons,
                    owner);
    box.setTextFormat(Qt::PlainText);  // names from files are shown as they are, never as markup
    if (kind == BoxKind::kConfirm) box.setDefaultButton(QMessageBox::Yes);
    // The error report stands above every other window, so that a failure of a program that
    // works behind another one (the recorder while the game is played) is seen: a window
    // manager that keeps a new window from taking the focus away from the window the user works
    // in puts the box below that window otherwise.
    if (kind == BoxKind::kErrorReport) box.setWindowFlag(Qt::WindowStaysOnTopHint);
    const int answer = box.exec();
    return answer == QMessageBox::Yes || answer == QMessageBox::Ok;
  }

  std::optional<std::string> Show_Directory_Dialog(Window* owner, const std::string& caption,
                                                   const std::string& start) override {
    const QString chosen = QFileDialog::getExistingDirectory(
        owner, QString::fromStdString(caption), QFile::decodeName(start.c_str()),
        QFileDialog::ShowDirsOnly | QFileDialog::ReadOnly);
    if (chosen.isEmpty()) return std::nullopt;
    return QFile::encodeName(QFileInfo(chosen).absoluteFilePath()).toStdString();
  }
};

}  // namespace

Dialogs& System_Dialogs() {
  static QtDialogs dialogs;
  return dialogs;
}

}  // namespace tallyhawk::platform
