// A program's windows and controls found through the window system, as a user's tools see them:
// for the window smoke tests and bench/desk_exe_timer.cc. Windows only.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace tallyhawk::testing {

// The window's text: a form's title, a control's caption.
std::wstring Window_Text(HWND window);

// The visible top-level windows of the process `process_id`.
std::vector<HWND> Windows_Of(DWORD process_id);

// The control of `window`, at any depth, of class `window_class` (any case) with `caption`;
// nullptr when there is none.
HWND Find_Control(HWND window, const wchar_t* window_class, const std::wstring& caption);

}  // namespace tallyhawk::testing
