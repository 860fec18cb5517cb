// The desktop shell's "open" action: a window hands it a target, a program name or a URL
// (including "mailto:" addresses), and the shell starts or shows it. Reached through
// Current_Shell(), which is the system's unless a ShellScope has put another in its place;
// tests install RecordingShell.
#pragma once

#include <string>

#include "platform/window.h"

namespace tallyhawk::platform {

class Shell {
 public:
  virtual ~Shell() = default;
  // Opens `target` (UTF-8) on behalf of `owner`: a URL with a scheme ("https://…",
  // "mailto:…") goes to the desktop's handler for it; anything else names a program, found by
  // Find_Program and started on its own, without arguments, in the current directory. False
  // when nothing could be opened or started.
  virtual bool Open(Window* owner, const std::string& target) = 0;
};

// The shell in use: the innermost live ShellScope's, else the system's.
Shell& Current_Shell();
// The system's own shell, provided by the back end.
Shell& System_Shell();

// Puts `replacement` in place of the current shell for the life of the scope.
class ShellScope {
 public:
  explicit ShellScope(Shell& replacement);
  ~ShellScope();
  ShellScope(const ShellScope&) = delete;
  ShellScope& operator=(const ShellScope&) = delete;

 private:
  Shell* previous_;
};

// True for a target with a scheme of two or more letters ("mailto:", "https:"): a URL, not a
// program (a one-letter scheme is a drive).
bool Is_Url(const std::string& target);

// The executable file a program name stands for: looked for in the folder of the running
// program, then along PATH, never in the current directory (it holds data, not programs); a
// name with a directory separator is taken as a path. Empty when none is found.
std::string Find_Program(const std::string& name);

}  // namespace tallyhawk::platform
