// hawkrec: the recorder. Runs beside the game and, while its switch is on, merges every result
// log the game writes into the stats files of the current directory.
#include <QApplication>

#include "platform/application.h"
#include "recorder/window/form1.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);  // also takes the user's regional formats (setlocale)
  QGuiApplication::setDesktopFileName("org.tallyhawk.hawkrec");  // its menu entry, name and icon
  tallyhawk::platform::Set_Application_Title(tallyhawk::hawkrec::kRecorderTitle);
  tallyhawk::hawkrec::TForm1 form;
  form.show();
  form.activateWindow();  // also where no window manager hands out the focus
  return application.exec();
}
