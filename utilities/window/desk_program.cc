#include "utilities/window/desk_program.h"

#include <clocale>

#include "platform/application.h"
#include "stats/version.h"

namespace tallyhawk::hawkdesk {

void Prepare_Desk_Application() {
  std::setlocale(LC_TIME, "");  // the report's date and time in the user's regional formats
  platform::Set_Application_Title("Tallyhawk " TALLYHAWK_VERSION);
}

DeskWindows::DeskWindows() : rankings(main_window.Player_Table(), &main_window) {
  main_window.Set_Rankings_Window(&rankings);
}

void DeskWindows::Show() { main_window.Show(); }

}  // namespace tallyhawk::hawkdesk
