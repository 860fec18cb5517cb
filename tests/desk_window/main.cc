// desk_window_tests: the hawkdesk windows on Qt's offscreen platform.
#include <QApplication>

#include "tests/desk_window/suites.h"
#include "utilities/window/fonts.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  tallyhawk::desk::Install_Font_Substitutes();
  using namespace tallyhawk::testing;
  int failures = 0;
  for (auto* run : {Run_Activation_Watch_Tests, Run_Jpeg_Picture_Tests, Run_Form1_Layout_Tests,
                    Run_Form1_Tests, Run_Form2_Tests}) {
    failures += run(argc, argv);
  }
  return failures == 0 ? 0 : 1;
}
