// The QtTest classes of desk_window_tests, one runner each; main() runs them all.
#pragma once

namespace tallyhawk::testing {

int Run_Activation_Watch_Tests(int argc, char** argv);
int Run_Form1_Layout_Tests(int argc, char** argv);
int Run_Form1_Tests(int argc, char** argv);
int Run_Form2_Tests(int argc, char** argv);
int Run_Progress_Pace_Tests(int argc, char** argv);

}  // namespace tallyhawk::testing
