// tallyhawk: the recorder's and the utilities' jobs without a window, for scripts and servers.
#include <cerrno>
#include <cstring>
#include <iostream>

#include "cli/dispatch.h"
#include "cli/process_start.h"

int main(int argc, char** argv) {
  using namespace tallyhawk::cli;
  tallyhawk::Env& env = tallyhawk::Default_Env();
  const Streams io{std::cout, std::cerr, std::cin, env.Error_Stream_Is_Terminal()};
  const int status = Run(env, Start_Process(argc, argv), io);
  if (!std::cout.flush()) {
    std::cerr << "tallyhawk: the output could not be written: " << std::strerror(errno) << "\n";
    return 1;
  }
  return status;
}
