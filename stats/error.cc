#include "stats/error.h"

#include <cstring>

namespace tallyhawk {

IoError Io_Error(const std::string& what, const std::string& path, int error_number) {
  return IoError(what + " \"" + path + "\": " + std::strerror(error_number));
}

}  // namespace tallyhawk
