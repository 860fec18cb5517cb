// The program's banner picture, a JPEG of 468 x 134 pixels built into the program: hawkdesk
// shows it at the top of its main window, and the HTML report writes it beside a page whose
// logo setting is not set, so that the page links a picture that is there.
#pragma once

#include <string_view>

namespace tallyhawk {

// The name under which the report writes the banner, in the directory of the page.
inline constexpr std::string_view kBannerFileName = "tallyhawk-banner.jpg";

// The bytes of the JPEG file.
std::string_view Banner_Jpeg();

}  // namespace tallyhawk
