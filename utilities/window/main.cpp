// hawkdesk: the utilities program.
#include "platform/application.h"
#include "utilities/window/desk_program.h"

int main(int argc, char** argv) {
  // Comes first: the windows need it, and as locals die in reverse order, it outlives them.
  tallyhawk::platform::Application application(argc, argv, "org.tallyhawk.hawkdesk");
  tallyhawk::hawkdesk::Prepare_Desk_Application();
  tallyhawk::hawkdesk::DeskWindows windows;
  windows.Show();
  return application.Run();
}
