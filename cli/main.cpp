// tallyhawk: the recorder's and the utilities' jobs without a window, for scripts and servers.
#include <iostream>

#include "cli/dispatch.h"
#include "cli/process_start.h"

int main(int argc, char** argv) {
  using namespace tallyhawk::cli;
  tallyhawk::Env& env = tallyhawk::Default_Env();
  const Streams io{std::cout, std::cerr, std::cin, env.Error_Stream_Is_Terminal()};
  return Run(env, Start_Process(argc, argv), io);
}
