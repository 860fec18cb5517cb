// JPEG pictures decoded with libjpeg's own API into a QImage (RGB, 8 bits a channel). The
// utilities window's banner is one; any JPEG libjpeg reads can be shown the same way.
#pragma once

#include <QByteArray>
#include <QImage>

namespace tallyhawk::platform {

// Decodes a whole JPEG file held in memory. Throws Error with libjpeg's own message for data
// it cannot decode (e.g. "Not a JPEG file: starts with 0x63 0x6d"), and Error when the picture
// is too large to hold.
QImage Decode_Jpeg(const QByteArray& data);

}  // namespace tallyhawk::platform
