#include "platform/dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "platform/application.h"

namespace tallyhawk::platform {
namespace {

constexpr const char* kDirectoryCaption = "Select Directory";

class QtDialogs final : public Dialogs {
 protected:
  bool Show_Box(QWidget* owner, BoxKind kind, const QString& caption,
                const QString& text) override {
    QMessageBox::Icon icon = QMessageBox::Information;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    if (kind == BoxKind::kConfirm) {
      icon = QMessageBox::Question;
      buttons = QMessageBox::Yes | QMessageBox::No;
    } else if (kind == BoxKind::kErrorReport) {
      icon = QMessageBox::Critical;
    }
    QMessageBox box(icon, caption, text, buttons, owner);
    box.setTextFormat(Qt::PlainText);  // names from files are shown as they are, never as markup
    if (kind == BoxKind::kConfirm) box.setDefaultButton(QMessageBox::Yes);
    const int answer = box.exec();
    return answer == QMessageBox::Yes || answer == QMessageBox::Ok;
  }

  std::optional<QString> Show_Directory_Dialog(QWidget* owner, const QString& caption,
                                               const QString& start) override {
    const QString chosen = QFileDialog::getExistingDirectory(
        owner, caption, start, QFileDialog::ShowDirsOnly | QFileDialog::ReadOnly);
    if (chosen.isEmpty()) return std::nullopt;
    return QFileInfo(chosen).absoluteFilePath();
  }
};

Dialogs* installed = nullptr;

}  // namespace

void Dialogs::Information(QWidget* owner, const QString& text) {
  Show_Box(owner, BoxKind::kInformation, Application_Title(), text);
}

bool Dialogs::Confirm(QWidget* owner, const QString& text) {
  return Show_Box(owner, BoxKind::kConfirm, Application_Title(), text);
}

std::optional<QString> Dialogs::Select_Directory(QWidget* owner, const QString& start) {
  return Show_Directory_Dialog(owner, kDirectoryCaption, start);
}

void Dialogs::Error_Report(QWidget* owner, const QString& text) {
  Show_Box(owner, BoxKind::kErrorReport, Application_Title(),
           text.endsWith('.') ? text : text + '.');
}

Dialogs& Current_Dialogs() {
  static QtDialogs real;
  return installed != nullptr ? *installed : real;
}

DialogsScope::DialogsScope(Dialogs& replacement) : previous_(installed) {
  installed = &replacement;
}

DialogsScope::~DialogsScope() { installed = previous_; }

}  // namespace tallyhawk::platform
