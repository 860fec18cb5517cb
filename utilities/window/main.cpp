// hawkdesk: the utilities program. The main window first, so that it is the application's
// main window, then the rankings window, hidden; then the message loop.
#include <QApplication>
#include <clocale>

#include "platform/application.h"
#include "utilities/window/fonts.h"
#include "utilities/window/form1.h"
#include "utilities/window/form2.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  std::setlocale(LC_TIME, "");  // the report's date and time in the user's regional formats
  tallyhawk::platform::Set_Application_Title("Tallyhawk 3.3");
  tallyhawk::desk::Install_Font_Substitutes();

  tallyhawk::desk::TForm1 main_window;
  tallyhawk::desk::TForm2 rankings(main_window.Player_Table(), &main_window);
  main_window.Set_Rankings_Window(&rankings);

  main_window.show();
  main_window.activateWindow();
  return application.exec();
}
