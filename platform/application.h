// The running program as the user sees it: its application title (the name the desktop shows
// for the program, e.g. on the task bar; a window's own caption is separate), the message pump
// that long handlers call to keep their windows responsive, and the wait between two passes of
// a loop that runs inside a handler. Texts are UTF-8.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace tallyhawk::platform {

// The window system of one program: made first in main, before any window; Run processes
// messages until the program is asked to end, and gives its exit status.
class Application {
 public:
  // `desktop_name` names the program's desktop entry (its menu entry, name and icon).
  Application(int& argc, char** argv, const char* desktop_name);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  int Run();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Ends the program once the running handlers have returned, with exit status 0.
void Quit();

// Sets the title shown for the running program; windows keep their own captions.
void Set_Application_Title(const std::string& title);
std::string Application_Title();

// The UTF-8 text that shows `path`, a path as the Env addresses it, to the user, and the path
// that a text the user typed names.
std::string Path_Text(const std::string& path);
std::string Text_Path(const std::string& text);

// Processes every pending window message once, then returns without waiting. Handlers may be
// re-entered from here (a click on a window's control runs its handler inside this call).
void Process_Messages();

// A wait of a handler's loop for what comes first: a window message, `wake` becoming ready
// (a descriptor that turns readable, an event handle that is signalled; kNoWake for none), or
// the end of the given time; then it processes the pending messages.
class MessageWait {
 public:
  static constexpr std::intptr_t kNoWake = -1;

  explicit MessageWait(std::intptr_t wake);
  ~MessageWait();
  MessageWait(const MessageWait&) = delete;
  MessageWait& operator=(const MessageWait&) = delete;

  void Wait_And_Process(int timeout_ms);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace tallyhawk::platform
