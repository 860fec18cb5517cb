// Modal message boxes and the directory-selection dialog of the windows. They are reached
// through Current_Dialogs(), which is the real Qt implementation unless a DialogsScope has put
// another in its place: tests install ScriptedDialogs, which answers without a modal loop.
//
// The public calls fix what every box looks like (kind, caption, text); an implementation only
// shows what it is given, so a replacement sees exactly what the user would see.
#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace tallyhawk::platform {

enum class BoxKind { kInformation, kConfirm, kSelectDirectory, kErrorReport };

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // An information box with OK, captioned with the application title.
  void Information(QWidget* owner, const QString& text);
  // A confirmation box with Yes and No, captioned with the application title; true for Yes.
  bool Confirm(QWidget* owner, const QString& text);
  // The directory-selection dialog, opened at `start`; the chosen directory as a full path, or
  // nullopt when the user cancels. It offers no creating of directories.
  std::optional<QString> Select_Directory(QWidget* owner, const QString& start);
  // The error report: a box with an error icon, captioned with the application title, holding
  // `text` with a full stop added when it does not already end in one.
  void Error_Report(QWidget* owner, const QString& text);

 protected:
  // Shows a modal box of `kind` (any but kSelectDirectory); true when the answer is Yes or OK.
  virtual bool Show_Box(QWidget* owner, BoxKind kind, const QString& caption,
                        const QString& text) = 0;
  // Shows the modal directory dialog; the chosen directory, or nullopt when cancelled.
  virtual std::optional<QString> Show_Directory_Dialog(QWidget* owner, const QString& caption,
                                                       const QString& start) = 0;
};

// The dialogs in use: the innermost live DialogsScope's, else the real ones.
Dialogs& Current_Dialogs();

// Puts `replacement` in place of the current dialogs for the life of the scope.
class DialogsScope {
 public:
  explicit DialogsScope(Dialogs& replacement);
  ~DialogsScope();
  DialogsScope(const DialogsScope&) = delete;
  DialogsScope& operator=(const DialogsScope&) = delete;

 private:
  Dialogs* previous_;
};

}  // namespace tallyhawk::platform
