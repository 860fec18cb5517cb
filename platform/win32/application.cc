// The Win32 back end of the application, its title, the message pump and the handlers' wait.
#include "platform/application.h"

#include <windows.h>
// After windows.h, which they need.
#include <commctrl.h>
#include <objbase.h>

#include "platform/win32/controls.h"

namespace tallyhawk::platform {
namespace {

std::string application_title;

// Hands `message` to the window it is for; Tab moves the focus along the form's tab order, a
// form's shortcut key runs its handler, Enter and Escape press their buttons, and the other
// keys of the dialog manager work as in a dialog (Space on a focused button).
void Dispatch(MSG& message) {
  if (Form::Move_Focus(message) || Form::Run_Shortcut(message) || Form::Press_Button_Key(message)) {
    return;
  }
  const HWND active = GetActiveWindow();
  if (active != nullptr && IsDialogMessageW(active, &message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

}  // namespace

struct Application::State {};

Application::Application(int&, char**, const char*) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  OleInitialize(nullptr);  // the directory dialog and the shell are COM
}

Application::~Application() { OleUninitialize(); }

int Application::Run() {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) Dispatch(message);
  return static_cast<int>(message.wParam);
}

void Quit() { PostQuitMessage(0); }

void Set_Application_Title(const std::string& title) {
  application_title = title;
  Form::Show_Application_Title();
}

std::string Application_Title() { return application_title; }

// The Env's paths are UTF-8.
std::string Path_Text(const std::string& path) { return path; }
std::string Text_Path(const std::string& text) { return text; }

// A quit request is left for the program's own loop: it is posted again and the pump returns.
void Process_Messages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    Dispatch(message);
  }
}

struct MessageWait::State {
  HANDLE wake;
};

MessageWait::MessageWait(std::intptr_t wake)
    : state_(std::make_unique<State>(
          State{wake == kNoWake ? nullptr : reinterpret_cast<HANDLE>(wake)})) {}

MessageWait::~MessageWait() = default;

void MessageWait::Wait_And_Process(int timeout_ms) {
  const DWORD handles = state_->wake != nullptr ? 1 : 0;
  MsgWaitForMultipleObjectsEx(handles, &state_->wake, static_cast<DWORD>(timeout_ms), QS_ALLINPUT,
                              MWMO_INPUTAVAILABLE);
  Process_Messages();
}

}  // namespace tallyhawk::platform
