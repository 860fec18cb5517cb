// hawkrec: the recorder. Runs beside the game and, while its switch is on, merges every result
// log the game writes into the stats files of the current directory.
#include "platform/application.h"
#include "recorder/window/form1.h"

int main(int argc, char** argv) {
  using namespace tallyhawk;
  platform::Application application(argc, argv, "org.tallyhawk.hawkrec");
  platform::Set_Application_Title(hawkrec::kRecorderTitle);
  hawkrec::TForm1 form;
  form.Show();
  return application.Run();
}
