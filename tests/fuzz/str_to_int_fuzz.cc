// Fuzzes the integer conversion: it either converts or throws our Error, and every decimal
// value it gives converts back to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/error.h"
#include "base/str_to_int.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const std::int32_t value = tallyhawk::Str_To_Int(text);
    if (tallyhawk::Str_To_Int(std::to_string(value)) != value) std::abort();
  } catch (const tallyhawk::Error& error) {
    const std::string expected = "'" + tallyhawk::Quotable(text) + "' is not a valid integer value";
    if (error.what() != expected) std::abort();
  }
  return 0;
}
