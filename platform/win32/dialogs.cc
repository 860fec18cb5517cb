// The Win32 back end of the message boxes and the directory dialog.
#include "platform/dialogs.h"

#include <windows.h>
// After windows.h, which they need.
#include <shlobj.h>

#include "platform/win32/controls.h"
#include "stats/windows_calls.h"

namespace tallyhawk::platform {
namespace {

HWND Window_Of(Window* owner) { return owner != nullptr ? owner->Handle() : nullptr; }

// Opens the folder browser at the start directory.
int CALLBACK Browse_Events(HWND dialog, UINT message, LPARAM, LPARAM start) {
  if (message == BFFM_INITIALIZED && start != 0) {
    SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, start);
  }
  return 0;
}

class Win32Dialogs final : public Dialogs {
 protected:
  bool Show_Box(Window* owner, BoxKind kind, const std::string& caption,
                const std::string& text) override {
    UINT style = MB_OK | MB_ICONINFORMATION;
    if (kind == BoxKind::kConfirm) style = MB_YESNO | MB_ICONQUESTION;
    // The error report stands above every other window (system-modal: modal to its owner, and
    // topmost), so that a failure of a program that works behind another one (the recorder
    // while the game is played) is seen: the system keeps a background program from taking the
    // foreground, and its box would lie below.
    if (kind == BoxKind::kErrorReport) style = MB_OK | MB_ICONERROR | MB_SYSTEMMODAL;
    const int answer =
        MessageBoxW(Window_Of(owner), Wide(text).c_str(), Wide(caption).c_str(), style);
    return answer == IDYES || answer == IDOK;
  }

  std::optional<std::string> Show_Directory_Dialog(Window* owner, const std::string& caption,
                                                   const std::string& start) override {
    const std::wstring title = Wide(caption);
    const std::wstring start_wide = Wide(start);
    BROWSEINFOW browse{};
    browse.hwndOwner = Window_Of(owner);
    browse.lpszTitle = title.c_str();
    browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE | BIF_NONEWFOLDERBUTTON;
    browse.lpfn = Browse_Events;
    browse.lParam = start.empty() ? 0 : reinterpret_cast<LPARAM>(start_wide.c_str());
    PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&browse);
    if (chosen == nullptr) return std::nullopt;
    wchar_t path[MAX_PATH] = {};
    const bool named = SHGetPathFromIDListW(chosen, path) != FALSE;
    CoTaskMemFree(chosen);
    if (!named) return std::nullopt;  // a place that is no directory of the file system
    return Utf8(path);
  }
};

}  // namespace

Dialogs& System_Dialogs() {
  static Win32Dialogs dialogs;
  return dialogs;
}

}  // namespace tallyhawk::platform
