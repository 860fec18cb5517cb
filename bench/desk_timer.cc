// desk_timer LAUNCH_NS PLAYERS: starts hawkdesk's two windows in this process exactly as
// hawkdesk's main does, on the stats file "stats.log" of the current directory, and prints
//
//   start_ms  from LAUNCH_NS (the launcher's CLOCK_REALTIME in ns, taken just before it
//             started this program) until the main window's first activation has filled the
//             player list with PLAYERS names
//   view_ms   View Player Rankings: from the click until the rankings window shows its first
//             page (the ranking, with its gauge and message processing, included)
//
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include <QApplication>
#include <QElapsedTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "utilities/window/desk_program.h"

namespace {

double Realtime_Ms_Since(long long launch_ns) {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return double(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() - launch_ns) /
         1e6;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: desk_timer LAUNCH_NS PLAYERS\n");
    return 2;
  }
  const long long launch_ns = std::atoll(argv[1]);
  const int players = std::atoi(argv[2]);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");

  // hawkdesk's main, up to its message loop.
  QApplication application(argc, argv);
  tallyhawk::hawkdesk::Prepare_Desk_Application();
  tallyhawk::hawkdesk::DeskWindows windows;
  windows.Show();
  tallyhawk::hawkdesk::TForm1& main_window = windows.main_window;
  tallyhawk::hawkdesk::TForm2& rankings = windows.rankings;

  QElapsedTimer waited;
  waited.start();
  while (main_window.ListBox1->count() != players) {
    if (waited.elapsed() > 10000) {
      std::fprintf(stderr, "the list holds %d names, not %d\n", main_window.ListBox1->count(),
                   players);
      return 1;
    }
    application.processEvents(QEventLoop::WaitForMoreEvents, 10);
  }
  std::printf("start_ms %.3f\n", Realtime_Ms_Since(launch_ns));

  QElapsedTimer view;
  view.start();
  main_window.Button4->click();
  const double view_ms = double(view.nsecsElapsed()) / 1e6;
  if (!rankings.isVisible() || main_window.Player_Table().LoadedCount() != players) {
    std::fprintf(stderr, "the rankings window does not show the %d players\n", players);
    return 1;
  }
  std::printf("view_ms %.3f\n", view_ms);
  return 0;
}
