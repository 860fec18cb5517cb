// desk_window_tests: the hawkdesk windows on Qt's offscreen platform.
//
//   desk_window_tests                       every suite
//   desk_window_tests SUITE [QTEST OPTIONS]  one suite, e.g. "Form1Test activation_rule"
#include <QApplication>
#include <cstring>

#include "tests/desk_window/suites.h"

namespace {

struct Suite {
  const char* name;
  int (*run)(int argc, char** argv);
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  using namespace tallyhawk::testing;
  const Suite suites[] = {
      {"ActivationWatchTest", Run_Activation_Watch_Tests},
      {"Form1LayoutTest", Run_Form1_Layout_Tests},
      {"Form1Test", Run_Form1_Tests},
      {"Form2Test", Run_Form2_Tests},
      {"ProgressPaceTest", Run_Progress_Pace_Tests},
  };
  for (const Suite& suite : suites) {
    if (argc > 1 && std::strcmp(argv[1], suite.name) == 0) {
      argv[1] = argv[0];
      return suite.run(argc - 1, argv + 1);
    }
  }
  int failures = 0;
  for (const Suite& suite : suites) failures += suite.run(argc, argv);
  return failures == 0 ? 0 : 1;
}
