// tallyhawk: the recorder's and the utilities' jobs without a window, for scripts and servers.
#include <cerrno>
#include <cstring>
#include <iostream>

#include "cli/dispatch.h"
#include "cli/process_start.h"

int main(int argc, char** argv) {
  using namespace tallyhawk::cli;
  const Streams io{std::cout, std::cerr, std::cin, Error_Stream_Is_Terminal()};
  const int status = Run(tallyhawk::Default_Env(), Start_Process(argc, argv), io);
  if (!std::cout.flush()) {
    std::cerr << "tallyhawk: the output could not be written: " << std::strerror(errno) << "\n";
    return 1;
  }
  return status;
}
