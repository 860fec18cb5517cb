// Modal message boxes and the directory-selection dialog of the windows. They are reached
// through Current_Dialogs(), which is the system's own unless a DialogsScope has put another
// in its place: tests install ScriptedDialogs, which answers without a modal loop.
//
// The public calls fix what every box looks like (kind, caption, text); an implementation only
// shows what it is given, so a replacement sees exactly what the user would see. Texts are
// UTF-8; directories are paths as the Env addresses them.
#pragma once

#include <optional>
#include <string>

#include "platform/window.h"

namespace tallyhawk::platform {

enum class BoxKind { kInformation, kConfirm, kSelectDirectory, kErrorReport };

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // An information box with OK, captioned with the application title.
  void Information(Window* owner, const std::string& text);
  // A confirmation box with Yes and No, captioned with the application title; true for Yes.
  bool Confirm(Window* owner, const std::string& text);
  // The directory-selection dialog, opened at `start`; the chosen directory as a full path, or
  // nullopt when the user cancels. It offers no creating of directories.
  std::optional<std::string> Select_Directory(Window* owner, const std::string& start);
  // The error report: a box with an error icon, captioned with the application title, holding
  // `text` with a full stop added when it does not already end in one.
  void Error_Report(Window* owner, const std::string& text);

 protected:
  // Shows a modal box of `kind` (any but kSelectDirectory); true when the answer is Yes or OK.
  virtual bool Show_Box(Window* owner, BoxKind kind, const std::string& caption,
                        const std::string& text) = 0;
  // Shows the modal directory dialog; the chosen directory, or nullopt when cancelled.
  virtual std::optional<std::string> Show_Directory_Dialog(Window* owner,
                                                           const std::string& caption,
                                                           const std::string& start) = 0;
};

// The dialogs in use: the innermost live DialogsScope's, else the system's.
Dialogs& Current_Dialogs();
// The system's own dialogs, provided by the back end.
Dialogs& System_Dialogs();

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
