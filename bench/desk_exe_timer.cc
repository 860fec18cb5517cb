// desk_exe_timer HAWKDESK TALLYHAWK EMPTY_WINDOW PLAYERS REPETITIONS: hawkdesk.exe and
// tallyhawk.exe timed as processes on Windows (under Wine: bench/wine.sh), each repetition on a
// fresh stats file of PLAYERS sample records (bench_support.h), and prints the medians:
//
//   empty_ms  empty_window.exe from the start of the process until its window shows its line
//             of text: the floor of any window program's start
//   rank_ms   `tallyhawk rank --type Adversarial`, its table written to a file: from the start
//             of the process to its end
//   report_ms `tallyhawk report --type Adversarial --out stats.html` likewise: what Save does
//   start_ms  hawkdesk.exe from the start of the process until its main window shows the
//             filled player list (its handler done, its repaint done)
//   view_ms   View Player Rankings, from the click until the rankings window shows its first
//             page and the main window takes clicks again
//   save_ms   Save, from the click until the box that tells the page was written shows
//
// The program's windows are found and driven through the window system, as the window smoke
// tests do; the figures are wall-clock times of the whole steps, polled every millisecond.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "env/windows_calls.h"
#include "stats/version.h"
#include "tests/support/window_search.h"

namespace tallyhawk::bench {
namespace {

using Clock = std::chrono::steady_clock;

double Ms_Since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Polls `condition` every millisecond; false after a minute without it.
bool Wait_Until(const std::function<bool()>& condition) {
  const Clock::time_point start = Clock::now();
  while (!condition()) {
    if (Clock::now() - start > std::chrono::minutes(1)) return false;
    Sleep(1);
  }
  return true;
}

// Returns once the program of `window` has handled what it was sent and repainted what waits.
void Settle(HWND window) {
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 60000, &ignored);
  RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

HANDLE Start(const std::wstring& program, std::wstring command_line, HANDLE output) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (output != nullptr) {
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = output;
    startup.hStdError = output;
  }
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, output != nullptr, 0,
                      nullptr, nullptr, &startup, &process)) {
    std::fprintf(stderr, "cannot start %s\n", Utf8(program).c_str());
    std::exit(1);
  }
  CloseHandle(process.hThread);
  return process.hProcess;
}

// The visible top-level window of the process `process_id` titled `title`; nullptr when none.
HWND Top_Window(DWORD process_id, const std::wstring& title) {
  for (const HWND window : testing::Windows_Of(process_id))
    if (testing::Window_Text(window) == title) return window;
  return nullptr;
}

void Check(bool done, const char* what) {
  if (done) return;
  std::fprintf(stderr, "%s did not happen\n", what);
  std::exit(1);
}

// `tallyhawk` run with `arguments`, its output to a file: from its start to its end.
double Time_Command(const std::wstring& tallyhawk, const std::wstring& arguments) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  const HANDLE table = CreateFileW(L"table.txt", GENERIC_WRITE, 0, &inherit, CREATE_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
  const Clock::time_point start = Clock::now();
  const HANDLE process = Start(tallyhawk, L"\"" + tallyhawk + L"\" " + arguments, table);
  WaitForSingleObject(process, INFINITE);
  const double ms = Ms_Since(start);
  CloseHandle(process);
  CloseHandle(table);
  return ms;
}

// empty_window.exe: its start, into `figures`.
void Time_Empty_Window(const std::wstring& empty_window,
                       std::map<std::string, std::vector<double>>& figures) {
  const Clock::time_point start = Clock::now();
  const HANDLE process = Start(empty_window, L"\"" + empty_window + L"\"", nullptr);
  HWND window = nullptr;
  Check(Wait_Until([&] {
          window = Top_Window(GetProcessId(process), L"Empty window");
          return window != nullptr && testing::Find_Control(window, L"Static", L"Ready") != nullptr;
        }),
        "the empty window");
  Settle(window);
  figures["empty_ms"].push_back(Ms_Since(start));
  PostMessageW(window, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process, 60000) != WAIT_OBJECT_0) TerminateProcess(process, 1);
  CloseHandle(process);
}

// hawkdesk.exe: its start, View Player Rankings and Save, into `figures`.
void Time_Hawkdesk(const std::wstring& hawkdesk, int players,
                   std::map<std::string, std::vector<double>>& figures) {
  // The forms' titles as the title bar shows them: the caption, then the application title.
  const std::wstring title =
      L"Tallyhawk  Version " TALLYHAWK_VERSION L" \u2014 Tallyhawk " TALLYHAWK_VERSION;
  const std::wstring rankings_title = L"Player Rankings \u2014 Tallyhawk " TALLYHAWK_VERSION;
  Clock::time_point start = Clock::now();
  const HANDLE process = Start(hawkdesk, L"\"" + hawkdesk + L"\"", nullptr);
  const DWORD id = GetProcessId(process);
  HWND form = nullptr;
  Check(Wait_Until([&] { return (form = Top_Window(id, title)) != nullptr; }), "the main window");
  const std::wstring total = L"Total Players: " + std::to_wstring(players);
  Check(Wait_Until([&] { return testing::Find_Control(form, L"Static", total) != nullptr; }),
        "the filled list");
  Settle(form);
  figures["start_ms"].push_back(Ms_Since(start));

  const HWND view = testing::Find_Control(form, L"Button", L"View Player Rankings");
  start = Clock::now();
  PostMessageW(view, BM_CLICK, 0, 0);
  HWND rankings = nullptr;
  Check(Wait_Until([&] {
          rankings = Top_Window(id, rankings_title);
          return rankings != nullptr && IsWindowEnabled(view);
        }),
        "the rankings window");
  Settle(rankings);
  Settle(form);
  figures["view_ms"].push_back(Ms_Since(start));

  start = Clock::now();
  PostMessageW(testing::Find_Control(form, L"Button", L"Save"), BM_CLICK, 0, 0);
  HWND box = nullptr;
  Check(Wait_Until([&] {
          EnumThreadWindows(
              GetWindowThreadProcessId(form, nullptr),
              [](HWND window, LPARAM found) -> BOOL {
                if (testing::Find_Control(window, L"Static",
                                          L"Your HTML File was created successfully.") == nullptr)
                  return TRUE;
                *reinterpret_cast<HWND*>(found) = window;
                return FALSE;
              },
              reinterpret_cast<LPARAM>(&box));
          return box != nullptr;
        }),
        "the box after Save");
  figures["save_ms"].push_back(Ms_Since(start));

  PostMessageW(testing::Find_Control(box, L"Button", L"OK"), BM_CLICK, 0, 0);
  Check(Wait_Until([&] { return !IsWindow(box); }), "the box's OK");
  PostMessageW(testing::Find_Control(form, L"Button", L"Exit"), BM_CLICK, 0, 0);
  if (WaitForSingleObject(process, 60000) != WAIT_OBJECT_0) TerminateProcess(process, 1);
  CloseHandle(process);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace
}  // namespace tallyhawk::bench

int main(int argc, char** argv) {
  using namespace tallyhawk::bench;
  if (argc != 6) {
    std::fprintf(stderr,
                 "usage: desk_exe_timer HAWKDESK TALLYHAWK EMPTY_WINDOW PLAYERS REPETITIONS\n");
    return 2;
  }
  const std::wstring hawkdesk = std::filesystem::absolute(argv[1]).wstring();
  const std::wstring tallyhawk = std::filesystem::absolute(argv[2]).wstring();
  const std::wstring empty_window = std::filesystem::absolute(argv[3]).wstring();
  const int players = std::atoi(argv[4]);
  const int repetitions = std::atoi(argv[5]);
  const std::vector<tallyhawk::PlayerRecord> records = Sample_Records(players);
  const std::string sample(reinterpret_cast<const char*>(records.data()),
                           records.size() * tallyhawk::PlayerRecord::kSize);
  const auto write_sample = [&] {
    std::ofstream("stats.log", std::ios::binary | std::ios::trunc) << sample;
  };

  const BenchDir dir;
  std::map<std::string, std::vector<double>> figures;
  for (int repetition = 0; repetition < repetitions; ++repetition) {
    write_sample();
    figures["rank_ms"].push_back(Time_Command(tallyhawk, L"rank --type Adversarial"));
    write_sample();
    figures["report_ms"].push_back(
        Time_Command(tallyhawk, L"report --type Adversarial --out stats.html"));
    Time_Empty_Window(empty_window, figures);
    write_sample();
    Time_Hawkdesk(hawkdesk, players, figures);
  }
  for (const char* figure :
       {"rank_ms", "report_ms", "empty_ms", "start_ms", "view_ms", "save_ms"}) {
    std::printf("%s %.1f\n", figure, Median(figures[figure]));
  }
  return 0;
}
