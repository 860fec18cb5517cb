// The one conversion between the UTF-8 texts of the cores and the UTF-16 of the wide Windows
// calls, for the Env and the window layer alike. Windows builds only.
#pragma once

#include <string>
#include <string_view>

namespace tallyhawk {

// `utf8` as UTF-16, "/" kept (the wide calls take both separators).
std::wstring Wide(std::string_view utf8);
// `text`, in the Windows code page `code_page` (CP_ACP: the system's ANSI code page), as UTF-16.
std::wstring Wide_From_Code_Page(std::string_view text, unsigned code_page);
// `wide` as UTF-8.
std::string Utf8(std::wstring_view wide);

}  // namespace tallyhawk
