// The Win32 back end of the message boxes and the directory dialog.
#include "platform/dialogs.h"

#include <windows.h>
// After windows.h, which they need.
#include <shlobj.h>

#include "base/wide_text.h"
#include "platform/win32/controls.h"

namespace tallyhawk::platform {
namespace {

HWND Window_Of(Window* owner) { return owner != nullptr ? owner->Handle() : nullptr; }

// The width a caption of `text` needs in a window's title bar, where a window manager may
// draw it bold: the text, the icon before it, the three boxes after it, the frame and margins.
int Caption_Width(const std::wstring& text) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  metrics.lfCaptionFont.lfWeight = FW_BOLD;
  const HFONT font = CreateFontIndirectW(&metrics.lfCaptionFont);
  const SIZE size = Text_Size(font, text);
  DeleteObject(font);
  constexpr int kMargins = 48;
  return size.cx + GetSystemMetrics(SM_CXSMICON) + 3 * GetSystemMetrics(SM_CXSIZE) +
         2 * GetSystemMetrics(SM_CXFRAME) + kMargins;
}

// A message box as it is about to show: it takes the program's icon, and a box too narrow for
// its caption is widened, its buttons kept in its middle.
void Fit_Box(HWND box) {
  if (const HICON icon = Program_Icon()) {
    SendMessageW(box, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessageW(box, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
  }
  wchar_t caption[256] = {};
  GetWindowTextW(box, caption, 256);
  RECT frame{};
  GetWindowRect(box, &frame);
  const int wider = Caption_Width(caption) - (frame.right - frame.left);
  if (wider <= 0) return;
  SetWindowPos(box, nullptr, frame.left - wider / 2, frame.top, frame.right - frame.left + wider,
               frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
  for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t window_class[16] = {};
    GetClassNameW(child, window_class, 16);
    if (lstrcmpiW(window_class, L"Button") != 0) continue;
    RECT place{};
    GetWindowRect(child, &place);
    MapWindowPoints(HWND_DESKTOP, box, reinterpret_cast<POINT*>(&place), 2);
    SetWindowPos(child, nullptr, place.left + wider / 2, place.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// Fits each message box of this thread while it lives, once the box has laid itself out.
class BoxFitting {
 public:
  BoxFitting() : hook_(SetWindowsHookExW(WH_CALLWNDPROCRET, Hook, nullptr, GetCurrentThreadId())) {}
  ~BoxFitting() {
    if (hook_ != nullptr) UnhookWindowsHookEx(hook_);
  }
  BoxFitting(const BoxFitting&) = delete;
  BoxFitting& operator=(const BoxFitting&) = delete;

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM w, LPARAM l) {
    const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(l);
    if (code == HC_ACTION && call->message == WM_INITDIALOG) {
      wchar_t window_class[8] = {};
      GetClassNameW(call->hwnd, window_class, 8);
      if (lstrcmpW(window_class, L"#32770") == 0) Fit_Box(call->hwnd);
    }
    return CallNextHookEx(nullptr, code, w, l);
  }
  HHOOK hook_;
};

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
    const BoxFitting fitting;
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
