// The arguments are taken from the wide command line, so that names in any script arrive
// whole; output is UTF-8 and leaves the program byte for byte as on Linux, lines ending in LF.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "cli/process_start.h"
#include "env/windows_calls.h"

namespace tallyhawk::cli {

std::vector<std::string> Start_Process(int, char**) {
  ::SetConsoleOutputCP(CP_UTF8);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  std::vector<std::string> words;
  for (int i = 1; i < count; ++i) words.push_back(Utf8(wide[i]));
  ::LocalFree(wide);
  return words;
}

}  // namespace tallyhawk::cli
