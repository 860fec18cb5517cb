// What both JPEG decoders share: the check of the file's first bytes, so that data that is no
// JPEG file is refused in the same words on every system, and the picture sized for the rows.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/picture.h"

namespace tallyhawk::platform {

// Throws Error unless `jpeg` starts with a JPEG file's start-of-image marker, in libjpeg's
// words: "Empty input file", "Not a JPEG file: starts with 0x63 0x6d".
void Check_Jpeg_Start(std::string_view jpeg);

// A picture of `width` x `height` pixels, all black. Throws Error when its bytes would not fit
// an int, the size the window layers take, or cannot be allocated.
Picture Blank_Picture(std::uint32_t width, std::uint32_t height);

}  // namespace tallyhawk::platform
