// Pictures decoded from JPEG files, with no toolkit's types: libjpeg decodes them on Linux, the
// Windows Imaging Component on Windows. The utilities window's banner is one.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tallyhawk::platform {

// A decoded picture: rows top to bottom, 3 bytes a pixel (red, green, blue), no padding.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;
};

// Decodes a whole JPEG file held in memory. A file cut off after its header still decodes, its
// missing rows filled by the decoder. Throws Error for data it cannot decode (e.g. "Not a JPEG
// file: starts with 0x63 0x6d"), and when the picture is too large to hold.
Picture Decode_Jpeg(std::string_view jpeg);

}  // namespace tallyhawk::platform
