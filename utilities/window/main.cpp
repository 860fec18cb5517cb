// hawkdesk: the utilities program.
#include <QApplication>

#include "utilities/window/desk_program.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QGuiApplication::setDesktopFileName("org.tallyhawk.hawkdesk");  // its menu entry, name and icon
  tallyhawk::hawkdesk::Prepare_Desk_Application();
  tallyhawk::hawkdesk::DeskWindows windows;
  windows.Show();
  return application.exec();
}
