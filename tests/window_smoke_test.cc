// hawkrec.exe and hawkdesk.exe as a user meets them: started as programs in a fresh directory,
// their windows found and measured through the window system's own calls, then driven by posted
// clicks. hawkrec: recording switched on, a game merged, recording switched off, Exit.
// hawkdesk: the player list fills, View Player Rankings shows the first page, Exit. The error
// report of a game that cannot be merged stands above other windows; hawkdesk's Undo puts a
// deleted player back. At 100 % and at 150 % (144 DPI, set for Wine in the user's registry) the
// layout tables are scaled whole. (Whether a caption fits is seen on the Linux back end: under
// Wine a font is the process's own, and another process cannot measure with it.)
//
// Needs a desktop. Under Wine that is an X display named by DISPLAY (a bare Xvfb will do, no
// window manager is needed), set already when the session starts: Wine's desktop process takes
// the display of the first program of the session (wineboot -i) and keeps it, and without one
// no window is ever shown. As for the other Windows suites, one wineserver lasts for the whole
// run (wineserver -p). Under Wine without DISPLAY the test is skipped.
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "env/windows_calls.h"
#include "platform/dpi.h"
#include "stats/player_record.h"
#include "stats/version.h"
#include "tests/support/run_cli.h"
#include "tests/support/temp_dir.h"
#include "tests/support/window_search.h"

namespace tallyhawk {
namespace {

namespace fs = std::filesystem;
using testing::Read_File;
using testing::Write_File;
using namespace std::chrono_literals;
using testing::Find_Control;
using testing::Window_Text;
using testing::Windows_Of;

// Long enough for any step on a loaded machine under Wine; reached only when something is wrong.
constexpr auto kPatience = 20s;
constexpr auto kPoll = 50ms;

// The forms' titles as the title bar and the task bar show them: the caption, then the
// application title, as the window system shows them on Linux.
const std::wstring kRecorderWindow =
    L"Tallyhawk " TALLYHAWK_VERSION L" \u2014 Tallyhawk Recorder " TALLYHAWK_VERSION;
const std::wstring kRecordingWindow = L"Tallyhawk " TALLYHAWK_VERSION L" \u2014 Recording...";
const std::wstring kDeskWindow =
    L"Tallyhawk  Version " TALLYHAWK_VERSION L" \u2014 Tallyhawk " TALLYHAWK_VERSION;
const std::wstring kRankingsWindow = L"Player Rankings \u2014 Tallyhawk " TALLYHAWK_VERSION;

bool Wait_Until(const std::function<bool()>& condition) {
  return testing::Wait_Until(condition, kPatience, kPoll);
}

bool Under_Wine() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// The texts of the process's visible windows and of their controls, for a failure's message:
// an error report that the program shows, say.
std::string Shown(DWORD process_id) {
  std::wstring shown;
  for (const HWND window : Windows_Of(process_id)) {
    shown += L"\n  window \"" + Window_Text(window) + L"\":";
    EnumChildWindows(
        window,
        [](HWND child, LPARAM data) -> BOOL {
          *reinterpret_cast<std::wstring*>(data) += L" \"" + Window_Text(child) + L"\"";
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&shown));
  }
  return "the program shows:" + Utf8(shown.empty() ? L" nothing" : shown);
}

// The DPI of the screen for the programs started while it lives, as the user's display setting
// "LogPixels" gives it; Wine reads it when a program starts. Windows itself reads it only at
// sign-in: there the screen keeps its DPI and only 96 can be tested.
class ScreenDpi {
 public:
  explicit ScreenDpi(DWORD dpi) : dpi_(dpi) {
    if (!Under_Wine()) return;
    RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0,
                    KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key_, nullptr);
    DWORD size = sizeof previous_;
    had_value_ = RegQueryValueExW(key_, kValue, nullptr, nullptr,
                                  reinterpret_cast<BYTE*>(&previous_), &size) == ERROR_SUCCESS;
    RegSetValueExW(key_, kValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi);
  }
  ~ScreenDpi() {
    if (key_ == nullptr) return;
    if (had_value_) {
      RegSetValueExW(key_, kValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&previous_),
                     sizeof previous_);
    } else {
      RegDeleteValueW(key_, kValue);
    }
    RegCloseKey(key_);
  }
  ScreenDpi(const ScreenDpi&) = delete;
  ScreenDpi& operator=(const ScreenDpi&) = delete;

  // Whether the programs see this DPI: under Wine any, under Windows only 96.
  bool Settable() const { return key_ != nullptr || dpi_ == platform::kLayoutDpi; }

 private:
  static constexpr const wchar_t* kValue = L"LogPixels";
  DWORD dpi_;
  HKEY key_ = nullptr;
  bool had_value_ = false;
  DWORD previous_ = 0;
};

// A window program running in `directory`; killed if it still runs when the test ends.
class Program {
 public:
  Program(const char* program, const fs::path& directory) {
    std::wstring command_line = L"\"" + Wide(program) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(Wide(program).c_str(), command_line.data(), nullptr, nullptr, FALSE, 0,
                        nullptr, directory.wstring().c_str(), &startup, &process)) {
      start_error_ = GetLastError();
      return;
    }
    CloseHandle(process.hThread);
    handle_ = process.hProcess;
    id_ = process.dwProcessId;
  }
  ~Program() {
    if (handle_ == nullptr) return;
    if (WaitForSingleObject(handle_, 0) == WAIT_TIMEOUT) {
      TerminateProcess(handle_, 137);
      WaitForSingleObject(handle_, INFINITE);
    }
    CloseHandle(handle_);
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  bool Started() const { return handle_ != nullptr; }
  DWORD Start_Error() const { return start_error_; }
  DWORD Id() const { return id_; }
  std::string Shown() const { return tallyhawk::Shown(id_); }

  // The exit code once the program has ended, or -1 when it still runs after the patience.
  long Exit_Code() const {
    if (WaitForSingleObject(handle_, static_cast<DWORD>(kPatience / 1ms)) != WAIT_OBJECT_0)
      return -1;
    DWORD code = 0;
    GetExitCodeProcess(handle_, &code);
    return static_cast<long>(code);
  }

 private:
  HANDLE handle_ = nullptr;
  DWORD id_ = 0;
  DWORD start_error_ = 0;
};

// A control of the form as laid out: its place in its parent's client area (the labels are in
// GroupBox1's) as left, top, width and height, and its caption. Label1 sizes itself to its
// caption: its width is not fixed.
using Place = std::array<LONG, 4>;
constexpr LONG kAnyWidth = -1;

struct Placed {
  const char* name;
  const wchar_t* window_class;
  std::wstring caption;
  bool in_group_box;
  Place place;
};

// Where `control` lies in its parent's client area.
Place Place_In_Parent(HWND control) {
  RECT r{};
  GetWindowRect(control, &r);
  MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void Click(HWND control) {
  // Posted: a handler may run a loop (the recording switch's) and return only when it ends.
  PostMessageW(control, BM_CLICK, 0, 0);
}

// The visible top-level window `title` of `program`, once it shows.
HWND Wait_For_Window(const Program& program, const std::wstring& title) {
  HWND found = nullptr;
  Wait_Until([&] {
    for (const HWND window : Windows_Of(program.Id()))
      if (Window_Text(window) == title) found = window;
    return found != nullptr;
  });
  return found;
}

class WindowSmokeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t display[256];
    if (Under_Wine() && GetEnvironmentVariableW(L"DISPLAY", display, 256) == 0)
      GTEST_SKIP() << "Wine shows windows on an X display: set DISPLAY (Xvfb will do)";
    fs::create_directory(game_);
    Write_File("Tallyhawk.inf", game_dir_ + "\r\n");
  }

  // Puts a finished log in place at once, as the game does when it closes the file.
  void Game_Ends(const char* fixture) {
    const fs::path incoming = game_ / "incoming";
    Write_File(incoming, Read_File(fixture));
    ASSERT_TRUE(MoveFileExW(incoming.wstring().c_str(),
                            (game_ / "RSResults0.log").wstring().c_str(),
                            MOVEFILE_REPLACE_EXISTING));
  }

  testing::TempDir dir_;
  fs::path game_ = dir_.path() / "game";
  std::string game_dir_ = game_.string();
};

// The tests that measure the windows, on a screen of 96 and of 144 DPI.
class WindowDpiTest : public WindowSmokeTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    WindowSmokeTest::SetUp();
    if (!screen_dpi_.Settable()) GTEST_SKIP() << "the screen's DPI is set at sign-in only";
  }

  int Dpi() const { return GetParam(); }
  Place Scaled(const Place& place) const {
    const platform::Rect shown =
        platform::Scaled({static_cast<int>(place[0]), static_cast<int>(place[1]),
                          static_cast<int>(place[2]), static_cast<int>(place[3])},
                         Dpi());
    return {shown.left, shown.top, shown.width, shown.height};
  }
  LONG Scaled(LONG pixels) const { return platform::Scaled(static_cast<int>(pixels), Dpi()); }

  ScreenDpi screen_dpi_{static_cast<DWORD>(GetParam())};
};

INSTANTIATE_TEST_SUITE_P(Screens, WindowDpiTest, ::testing::Values(96, 144),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "At" + std::to_string(info.param) + "Dpi";
                         });

TEST_P(WindowDpiTest, HawkrecRecordsAGameAndExits) {
  Program hawkrec(TALLYHAWK_HAWKREC, dir_.path());
  ASSERT_TRUE(hawkrec.Started()) << "cannot start " TALLYHAWK_HAWKREC ", error "
                                 << hawkrec.Start_Error();

  const std::wstring& title = kRecorderWindow;
  const HWND form = Wait_For_Window(hawkrec, title);
  ASSERT_NE(form, nullptr) << "no window \"" << Utf8(title) << "\"; " << hawkrec.Shown()
                           << (Under_Wine() ? " (was DISPLAY set when the Wine session started?)"
                                            : "");

  RECT client{};
  GetClientRect(form, &client);
  EXPECT_EQ(client.right - client.left, Scaled(321));
  EXPECT_EQ(client.bottom - client.top, Scaled(143));

  // The directory of Tallyhawk.inf is shown once the form has been activated.
  const std::vector<Placed> layout = {
      {"GroupBox1", L"Button", L" Tallyhawk Recorder ", false, {8, 8, 305, 129}},
      {"CheckBox1", L"Button", L"Recorder is OFF", false, {16, 32, 209, 17}},
      {"Button1", L"Button", L"Exit", false, {232, 104, 75, 25}},
      {"Button2", L"Button", L"Tallyhawk Utilities", false, {16, 104, 129, 25}},
      {"Button3", L"Button", L"Setup", false, {152, 104, 75, 25}},
      {"Label2", L"Static", L"Rogue Spear Directory:", true, {8, 56, 136, 13}},
      {"Label1", L"Static", Wide(game_dir_), true, {8, 72, kAnyWidth, 13}},
  };
  std::map<std::string, HWND> controls;
  for (const Placed& placed : layout) {
    SCOPED_TRACE(placed.name);
    const HWND parent = placed.in_group_box ? controls["GroupBox1"] : form;
    HWND& control = controls[placed.name];
    ASSERT_TRUE(Wait_Until([&] {
      control = FindWindowExW(parent, nullptr, placed.window_class, placed.caption.c_str());
      return control != nullptr;
    })) << "no "
        << Utf8(placed.window_class) << " \"" << Utf8(placed.caption) << "\"; " << hawkrec.Shown();
    const Place place = Place_In_Parent(control);
    Place expected = Scaled(placed.place);
    if (placed.place[2] == kAnyWidth) {
      EXPECT_GT(place[2], 0);
      expected[2] = place[2];
    }
    EXPECT_EQ(place, expected);
  }
  EXPECT_EQ(GetWindowLongW(controls["CheckBox1"], GWL_STYLE) & BS_TYPEMASK, BS_AUTOCHECKBOX);

  const HWND check_box = controls["CheckBox1"];
  const std::vector<HWND> buttons = {controls["Button1"], controls["Button2"], controls["Button3"]};
  const auto buttons_enabled = [&](bool enabled) {
    for (const HWND button : buttons)
      if ((IsWindowEnabled(button) != FALSE) != enabled) return false;
    return true;
  };

  Click(check_box);
  ASSERT_TRUE(Wait_Until([&] { return Window_Text(check_box) == L"Recording Players Stats"; }))
      << hawkrec.Shown();
  EXPECT_TRUE(buttons_enabled(false)) << "the buttons stay enabled while recording";
  EXPECT_EQ(Window_Text(form), kRecordingWindow)
      << "the task bar does not say the recorder records";

  Game_Ends(TALLYHAWK_FIXTURES "/adversarial_4.log");
  ASSERT_TRUE(Wait_Until([&] {
    std::error_code no_file;
    return fs::file_size("stats.log", no_file) == 4u * 96;
  })) << "stats.log holds "
      << Read_File("stats.log").size() << " bytes; " << hawkrec.Shown();
  EXPECT_TRUE(Wait_Until([&] { return !fs::exists(game_ / "RSResults0.log"); }));

  Click(check_box);
  ASSERT_TRUE(Wait_Until([&] {
    return Window_Text(check_box) == L"Recorder is OFF" && buttons_enabled(true);
  })) << hawkrec.Shown();
  EXPECT_EQ(Window_Text(form), kRecorderWindow);
  DWORD_PTR check = BST_INDETERMINATE;
  SendMessageTimeoutW(check_box, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 5000, &check);
  EXPECT_EQ(check, static_cast<DWORD_PTR>(BST_UNCHECKED));

  Click(controls["Button1"]);
  EXPECT_EQ(hawkrec.Exit_Code(), 0) << hawkrec.Shown();
}

// A game that cannot be merged (a damaged stats file) brings up the error report above every
// other window, where the user sees it while working in the game.
TEST_F(WindowSmokeTest, HawkrecShowsAFailedMergeAboveOtherWindows) {
  Write_File(dir_.path() / "stats.log", std::string(100, '\0'));  // not whole records
  Program hawkrec(TALLYHAWK_HAWKREC, dir_.path());
  ASSERT_TRUE(hawkrec.Started()) << "cannot start " TALLYHAWK_HAWKREC;
  const HWND form = Wait_For_Window(hawkrec, kRecorderWindow);
  ASSERT_NE(form, nullptr) << hawkrec.Shown();
  HWND check_box = nullptr;
  ASSERT_TRUE(Wait_Until([&] {
    check_box = Find_Control(form, L"Button", L"Recorder is OFF");
    return check_box != nullptr;
  })) << hawkrec.Shown();
  Click(check_box);
  ASSERT_TRUE(Wait_Until([&] { return Window_Text(check_box) == L"Recording Players Stats"; }))
      << hawkrec.Shown();

  Game_Ends(TALLYHAWK_FIXTURES "/adversarial_4.log");
  const HWND report = Wait_For_Window(hawkrec, L"Recording...");
  ASSERT_NE(report, nullptr) << hawkrec.Shown();
  EXPECT_NE(GetWindowLongW(report, GWL_EXSTYLE) & WS_EX_TOPMOST, 0) << "the report may lie below";
  Click(Find_Control(report, L"Button", L"OK"));
  ASSERT_TRUE(Wait_Until([&] { return !IsWindow(report); })) << hawkrec.Shown();

  Click(check_box);
  ASSERT_TRUE(Wait_Until([&] { return Window_Text(check_box) == L"Recorder is OFF"; }))
      << hawkrec.Shown();
  Click(Find_Control(form, L"Button", L"Exit"));
  EXPECT_EQ(hawkrec.Exit_Code(), 0) << hawkrec.Shown();
  EXPECT_EQ(Read_File(dir_.path() / "stats.log").size(), 100u);  // the game still waits
}

// The stats file of three players, Nomad, Rook and Vixen.
void Write_Three_Players(const fs::path& path) {
  std::string stats;
  for (const auto& [name, kills] : {std::pair{"Nomad", 3}, {"Rook", 12}, {"Vixen", 0}}) {
    PlayerRecord record;
    record.set_name(name);
    record.set_kills(kills);
    record.set_games(1);
    stats.append(reinterpret_cast<const char*>(record.bytes().data()), record.bytes().size());
  }
  Write_File(path, stats);
}

// Delete Player, then Undo from the player list's context menu: the question is answered Yes,
// the player is back in the list, and the box that says so is closed.
TEST_F(WindowSmokeTest, HawkdeskUndoesADeletion) {
  Write_Three_Players(dir_.path() / "stats.log");
  Program hawkdesk(TALLYHAWK_HAWKDESK, dir_.path());
  ASSERT_TRUE(hawkdesk.Started()) << "cannot start " TALLYHAWK_HAWKDESK;
  const std::wstring& title = kDeskWindow;
  const HWND form = Wait_For_Window(hawkdesk, title);
  ASSERT_NE(form, nullptr) << hawkdesk.Shown();
  const HWND list = FindWindowExW(form, nullptr, L"ListBox", nullptr);
  ASSERT_NE(list, nullptr) << hawkdesk.Shown();
  const auto listed = [&] { return SendMessageW(list, LB_GETCOUNT, 0, 0); };
  ASSERT_TRUE(Wait_Until([&] { return listed() == 3; })) << hawkdesk.Shown();

  SendMessageW(list, LB_SETCURSEL, 0, 0);
  Click(Find_Control(form, L"Button", L"Delete Player"));
  ASSERT_TRUE(Wait_Until([&] { return listed() == 2; })) << hawkdesk.Shown();

  // The menu key's context menu; its one item is chosen with the keys.
  PostMessageW(list, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list), MAKELPARAM(-1, -1));
  HWND menu = nullptr;
  ASSERT_TRUE(Wait_Until([&] {
    menu = FindWindowW(L"#32768", nullptr);
    return menu != nullptr && IsWindowVisible(menu);
  })) << "no context menu; "
      << hawkdesk.Shown();
  PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
  PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);

  const auto answer = [&](const wchar_t* button) {
    HWND box = nullptr;
    HWND pressed = nullptr;
    const bool found = Wait_Until([&] {
      for (const HWND window : Windows_Of(hawkdesk.Id()))
        if (window != form && (pressed = Find_Control(window, L"Button", button))) box = window;
      return box != nullptr;
    });
    if (found) Click(pressed);
    return found;
  };
  ASSERT_TRUE(answer(L"&Yes")) << "no question; " << hawkdesk.Shown();
  ASSERT_TRUE(answer(L"OK")) << "no box after the undo; " << hawkdesk.Shown();
  EXPECT_TRUE(Wait_Until([&] { return listed() == 3; })) << hawkdesk.Shown();
  EXPECT_NE(Find_Control(form, L"Static", L"Total Players: 3"), nullptr) << hawkdesk.Shown();

  Click(Find_Control(form, L"Button", L"Exit"));
  EXPECT_EQ(hawkdesk.Exit_Code(), 0) << hawkdesk.Shown();
}

TEST_P(WindowDpiTest, HawkdeskListsRanksAndExits) {
  Write_Three_Players(dir_.path() / "stats.log");
  Program hawkdesk(TALLYHAWK_HAWKDESK, dir_.path());
  ASSERT_TRUE(hawkdesk.Started()) << "cannot start " TALLYHAWK_HAWKDESK;

  const std::wstring& title = kDeskWindow;
  const HWND form = Wait_For_Window(hawkdesk, title);
  ASSERT_NE(form, nullptr) << "no window \"" << Utf8(title) << "\"; " << hawkdesk.Shown();
  RECT client{};
  GetClientRect(form, &client);
  EXPECT_EQ(client.right - client.left, Scaled(642));
  EXPECT_EQ(client.bottom - client.top, Scaled(420));

  // The first activation lists the players of the game type shown.
  const HWND list = FindWindowExW(form, nullptr, L"ListBox", nullptr);
  ASSERT_NE(list, nullptr) << hawkdesk.Shown();
  EXPECT_EQ(Place_In_Parent(list), Scaled({296, 168, 193, 97}));
  EXPECT_TRUE(Wait_Until([&] { return SendMessageW(list, LB_GETCOUNT, 0, 0) == 3; }))
      << hawkdesk.Shown();
  EXPECT_NE(Find_Control(form, L"Static", L"Total Players: 3"), nullptr) << hawkdesk.Shown();

  // The buttons and group boxes of the layout table, each in its parent's client area.
  const auto expect_places = [&](HWND window,
                                 const std::vector<std::pair<std::wstring, Place>>& table) {
    for (const auto& [caption, place] : table) {
      SCOPED_TRACE(Utf8(caption));
      const HWND control = Find_Control(window, L"Button", caption);
      ASSERT_NE(control, nullptr) << hawkdesk.Shown();
      EXPECT_EQ(Place_In_Parent(control), Scaled(place));
    }
  };
  expect_places(form, {{L" HTML File Creation ", {8, 152, 249, 217}},
                       {L"Clear", {160, 98, 75, 25}},
                       {L"Save", {160, 176, 75, 25}},
                       {L" Player Data Utilities", {288, 152, 345, 217}},
                       {L"Refresh Players", {208, 48, 113, 25}},
                       {L"Delete Player", {208, 80, 113, 25}},
                       {L"Delete Player Stats File", {8, 136, 193, 25}},
                       {L"Delete Players", {8, 176, 97, 25}},
                       {L"Exit", {8, 384, 129, 25}},
                       {L"View Player Rankings", {424, 384, 209, 25}}});

  Click(Find_Control(form, L"Button", L"View Player Rankings"));
  const HWND rankings = Wait_For_Window(hawkdesk, kRankingsWindow);
  ASSERT_NE(rankings, nullptr) << hawkdesk.Shown();
  expect_places(rankings, {{L" Adversarial Player Rankings ", {8, 8, 649, 297}},
                           {L"Previous 10", {8, 320, 89, 25}},
                           {L"Next 10", {104, 320, 97, 25}},
                           {L"Close", {296, 320, 75, 25}}});
  // Rank 1 has the most skill points, which follow the kills here.
  const HWND first_name = Find_Control(rankings, L"Static", L"Rook");
  ASSERT_NE(first_name, nullptr) << hawkdesk.Shown();
  EXPECT_EQ(Place_In_Parent(first_name)[1], Scaled(64));

  Click(Find_Control(form, L"Button", L"Exit"));
  EXPECT_EQ(hawkdesk.Exit_Code(), 0) << hawkdesk.Shown();
}

// The pixels of `area` (screen coordinates) as the screen shows them.
std::vector<COLORREF> Screen_Pixels(const RECT& area) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof format.bmiHeader;
  format.bmiHeader.biWidth = width;
  format.bmiHeader.biHeight = -height;  // rows top to bottom
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const HBITMAP bitmap = CreateDIBSection(screen, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ previous = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
  GdiFlush();
  const auto* pixels = static_cast<const COLORREF*>(bits);
  std::vector<COLORREF> copy(pixels, pixels + static_cast<std::size_t>(width) * height);
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return copy;
}

// Returns once the program of `window` has handled the messages it has been sent so far.
void Sync(HWND window) {
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored);
}

// What `area` of the screen shows once the window's pending repaints are done and have
// reached the screen (two looks a poll apart agree).
std::vector<COLORREF> Shown_Pixels(HWND window, const RECT& area) {
  const auto look = [&] {
    Sync(window);
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    Sync(window);
    return Screen_Pixels(area);
  };
  std::vector<COLORREF> last = look();
  Wait_Until([&] {
    std::vector<COLORREF> now = look();
    return std::exchange(last, std::move(now)) == last;
  });
  return last;
}

// Each label whose caption changes shows its new caption whole, with nothing of the old one
// left: what the window shows after the change is what a repaint of the whole window shows.
// The totals and the red label go from long to short captions and back.
TEST_F(WindowSmokeTest, HawkdeskRepaintsChangedLabelsWhole) {
  std::string stats;
  for (int player = 0; player < 30; ++player) {
    PlayerRecord record;
    record.set_name("Player" + std::to_string(player));
    record.set_kills(3001 + player);
    record.set_deaths(1001);
    record.set_games(1);
    stats.append(reinterpret_cast<const char*>(record.bytes().data()), record.bytes().size());
  }
  Write_File(dir_.path() / "stats.log", stats);
  Program hawkdesk(TALLYHAWK_HAWKDESK, dir_.path());
  ASSERT_TRUE(hawkdesk.Started()) << "cannot start " TALLYHAWK_HAWKDESK;
  const HWND form = Wait_For_Window(hawkdesk, kDeskWindow);
  ASSERT_NE(form, nullptr) << hawkdesk.Shown();
  const HWND group = Find_Control(form, L"Button", L" Player Data Utilities");
  ASSERT_NE(group, nullptr) << hawkdesk.Shown();
  // The part of the group that holds the labels, below its boxes and buttons.
  RECT area{};
  GetWindowRect(group, &area);
  area.top += 112;
  const auto shown_whole = [&](const wchar_t* kills_caption) {
    if (!Wait_Until([&] { return Find_Control(form, L"Static", kills_caption) != nullptr; }))
      return ::testing::AssertionFailure()
             << "no label " << Utf8(kills_caption) << "; " << hawkdesk.Shown();
    const std::vector<COLORREF> after_change = Shown_Pixels(form, area);
    RedrawWindow(form, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    const std::vector<COLORREF> repainted = Shown_Pixels(form, area);
    if (repainted != after_change) {
      // The part that differs, in the group box's coordinates.
      const LONG width = area.right - area.left;
      RECT differs{width, 1 << 20, -1, -1};
      for (std::size_t at = 0; at < repainted.size(); ++at) {
        if (repainted[at] == after_change[at]) continue;
        const auto x = static_cast<LONG>(at % width);
        const auto y = static_cast<LONG>(at / width);
        differs = {std::min(differs.left, x), std::min(differs.top, y),
                   std::max(differs.right, x + 1), std::max(differs.bottom, y + 1)};
      }
      return ::testing::AssertionFailure()
             << "a repaint changes what the window shows from " << differs.left << ","
             << differs.top << " to " << differs.right << "," << differs.bottom;
    }
    return ::testing::AssertionSuccess();
  };
  EXPECT_TRUE(shown_whole(L"Total Kills: 90465"));

  // The group's game-type box, the one at its top.
  HWND game_type = nullptr;
  for (HWND box = nullptr; (box = FindWindowExW(group, box, L"ComboBox", nullptr));) {
    if (Place_In_Parent(box)[1] == 16) game_type = box;
  }
  ASSERT_NE(game_type, nullptr) << hawkdesk.Shown();
  const auto choose = [&](int item) {
    SendMessageW(game_type, CB_SETCURSEL, item, 0);
    PostMessageW(group, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(game_type), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(game_type));
  };
  choose(1);  // Cooperative: no players
  EXPECT_TRUE(shown_whole(L"Total Kills: 0"));
  choose(0);
  EXPECT_TRUE(shown_whole(L"Total Kills: 90465"));

  Click(Find_Control(form, L"Button", L"Exit"));
  EXPECT_EQ(hawkdesk.Exit_Code(), 0) << hawkdesk.Shown();
}

bool Overlap(const RECT& a, const RECT& b) {
  RECT both{};
  return IntersectRect(&both, &a, &b) != FALSE;
}

// The rankings window opens beside the main window inside the screen's work area, leaving its
// buttons free; Enter presses a focused button and Escape closes the rankings window. The
// program starts with the focus on the player list, where Space quits nothing and a letter
// goes to a name.
TEST_F(WindowSmokeTest, HawkdeskRankingsWindowPlaceAndKeys) {
  Write_Three_Players(dir_.path() / "stats.log");
  Program hawkdesk(TALLYHAWK_HAWKDESK, dir_.path());
  ASSERT_TRUE(hawkdesk.Started()) << "cannot start " TALLYHAWK_HAWKDESK;
  const HWND form = Wait_For_Window(hawkdesk, kDeskWindow);
  ASSERT_NE(form, nullptr) << hawkdesk.Shown();
  const HWND list = FindWindowExW(form, nullptr, L"ListBox", nullptr);
  ASSERT_TRUE(Wait_Until([&] { return SendMessageW(list, LB_GETCOUNT, 0, 0) == 3; }))
      << hawkdesk.Shown();
  GUITHREADINFO focus{};
  focus.cbSize = sizeof focus;
  ASSERT_TRUE(GetGUIThreadInfo(GetWindowThreadProcessId(form, nullptr), &focus));
  EXPECT_EQ(focus.hwndFocus, list);
  // A typed letter goes to the next name that starts with it.
  PostMessageW(list, WM_CHAR, 'v', 0);
  EXPECT_TRUE(Wait_Until([&] { return SendMessageW(list, LB_GETCURSEL, 0, 0) == 2; }))
      << "Vixen is not selected";

  const HWND view = Find_Control(form, L"Button", L"View Player Rankings");
  PostMessageW(view, WM_KEYDOWN, VK_RETURN, 0);
  const HWND rankings = Wait_For_Window(hawkdesk, kRankingsWindow);
  ASSERT_NE(rankings, nullptr) << "Enter did not press the button; " << hawkdesk.Shown();
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  RECT place{};
  GetWindowRect(rankings, &place);
  EXPECT_TRUE(place.left >= work.left && place.top >= work.top && place.right <= work.right &&
              place.bottom <= work.bottom)
      << place.left << "," << place.top << " to " << place.right << "," << place.bottom;
  for (const wchar_t* caption : {L"Save", L"View Player Rankings", L"Exit"}) {
    RECT button{};
    GetWindowRect(Find_Control(form, L"Button", caption), &button);
    EXPECT_FALSE(Overlap(place, button)) << Utf8(caption) << " lies under the rankings window";
  }

  PostMessageW(Find_Control(rankings, L"Button", L"Previous 10"), WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_TRUE(Wait_Until([&] { return !IsWindowVisible(rankings); })) << hawkdesk.Shown();

  Click(Find_Control(form, L"Button", L"Exit"));
  EXPECT_EQ(hawkdesk.Exit_Code(), 0) << hawkdesk.Shown();
}

// A message box is wide enough for its whole caption in a title bar with an icon and three
// boxes, however short its text.
TEST_F(WindowSmokeTest, HawkdeskErrorReportShowsItsCaption) {
  PlayerRecord record;
  record.set_name("Broken");
  record.set_kills(5);
  record.set_deaths(-1);  // only a damaged file holds this: skill divides by zero
  record.set_games(1);
  Write_File(
      dir_.path() / "stats.log",
      std::string(reinterpret_cast<const char*>(record.bytes().data()), record.bytes().size()));
  Program hawkdesk(TALLYHAWK_HAWKDESK, dir_.path());
  ASSERT_TRUE(hawkdesk.Started()) << "cannot start " TALLYHAWK_HAWKDESK;
  const HWND form = Wait_For_Window(hawkdesk, kDeskWindow);
  ASSERT_NE(form, nullptr) << hawkdesk.Shown();
  Click(Find_Control(form, L"Button", L"View Player Rankings"));
  HWND box = nullptr;
  ASSERT_TRUE(Wait_Until([&] {
    for (const HWND window : Windows_Of(hawkdesk.Id()))
      if (Find_Control(window, L"Static", L"Division by zero.") != nullptr) box = window;
    return box != nullptr;
  })) << hawkdesk.Shown();

  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  metrics.lfCaptionFont.lfWeight = FW_BOLD;  // as a window manager may draw it
  const HFONT font = CreateFontIndirectW(&metrics.lfCaptionFont);
  HDC screen = GetDC(nullptr);
  const HGDIOBJ previous = SelectObject(screen, font);
  const std::wstring caption = Window_Text(box);
  SIZE text{};
  GetTextExtentPoint32W(screen, caption.c_str(), static_cast<int>(caption.size()), &text);
  SelectObject(screen, previous);
  ReleaseDC(nullptr, screen);
  DeleteObject(font);
  RECT frame{};
  GetWindowRect(box, &frame);
  constexpr int kPaddings = 24;  // around the title bar's five parts (openbox: 155 cut it)
  EXPECT_GE(frame.right - frame.left, text.cx + GetSystemMetrics(SM_CXSMICON) +
                                          3 * GetSystemMetrics(SM_CXSIZE) +
                                          2 * GetSystemMetrics(SM_CXFRAME) + kPaddings)
      << "the caption \"" << Utf8(caption) << "\" is cut";

  Click(Find_Control(box, L"Button", L"OK"));
  ASSERT_TRUE(Wait_Until([&] { return !IsWindow(box); })) << hawkdesk.Shown();
  Click(Find_Control(form, L"Button", L"Exit"));
  EXPECT_EQ(hawkdesk.Exit_Code(), 0) << hawkdesk.Shown();
}

// The manifest that a program carries as its resource 1 of type RT_MANIFEST; empty for none.
std::string Manifest_Of(const char* program) {
  const HMODULE module = LoadLibraryExW(Wide(program).c_str(), nullptr,
                                        LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (module == nullptr) return {};
  std::string manifest;
  if (const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), RT_MANIFEST)) {
    if (const HGLOBAL loaded = LoadResource(module, found)) {
      manifest.assign(static_cast<const char*>(LockResource(loaded)),
                      SizeofResource(module, found));
    }
  }
  FreeLibrary(module);
  return manifest;
}

// Each program runs as the user who starts it, with the behaviour of the Windows versions it was
// tested on; the windows draw the system's controls and scale themselves to each monitor. The
// console program keeps the system's ANSI code page, in which older versions wrote their files.
TEST(ProgramManifestTest, EveryProgramCarriesOne) {
  struct Case {
    const char* program;
    std::vector<std::string> holds;
    std::vector<std::string> lacks;
  };
  const std::string windows_10 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}";
  const std::vector<Case> cases = {
      {TALLYHAWK_HAWKREC, {"Microsoft.Windows.Common-Controls", "PerMonitorV2", windows_10}, {}},
      {TALLYHAWK_HAWKDESK, {"Microsoft.Windows.Common-Controls", "PerMonitorV2", windows_10}, {}},
      {TALLYHAWK_CLI, {"level=\"asInvoker\"", windows_10}, {"activeCodePage"}},
  };
  for (const Case& wanted : cases) {
    SCOPED_TRACE(wanted.program);
    const std::string manifest = Manifest_Of(wanted.program);
    ASSERT_FALSE(manifest.empty()) << "no manifest";
    for (const std::string& part : wanted.holds)
      EXPECT_NE(manifest.find(part), std::string::npos) << part;
    for (const std::string& part : wanted.lacks)
      EXPECT_EQ(manifest.find(part), std::string::npos) << part;
  }
}

}  // namespace
}  // namespace tallyhawk
