/*
 * Searches windows with callbacks that reach their state through the LPARAM, a pointer to a local
 * struct. That is valid because the enumeration ends before the function returns.
 */
#include "tests/support/window_search.h"

namespace tallyhawk::testing {

std::wstring Window_Text(HWND window) {
  wchar_t text[512];
  // The returned length leaves out the terminator and is 0 on failure, so text is cut at 511
  // characters.
  return std::wstring(text, static_cast<std::size_t>(GetWindowTextW(window, text, 512)));
}

std::vector<HWND> Windows_Of(DWORD process_id) {
  struct Search {
    DWORD process_id;
    std::vector<HWND> found;
  } search{process_id, {}};
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto& search = *reinterpret_cast<Search*>(data);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == search.process_id && IsWindowVisible(window)) search.found.push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND Find_Control(HWND window, const wchar_t* window_class, const std::wstring& caption) {
  struct Search {
    const wchar_t* window_class;
    const std::wstring& caption;
    HWND found;
  } search{window_class, caption, nullptr};
  EnumChildWindows(
      window,
      [](HWND child, LPARAM data) -> BOOL {
        auto& search = *reinterpret_cast<Search*>(data);
        wchar_t name[64];
        GetClassNameW(child, name, 64);
        // The caption must match exactly, case included.
        if (lstrcmpiW(name, search.window_class) == 0 && Window_Text(child) == search.caption) {
          search.found = child;
          // FALSE ends the enumeration at the first match; without one, found stays null.
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace tallyhawk::testing
