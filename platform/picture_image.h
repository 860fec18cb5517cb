// A decoded Picture as a QImage, for the Qt windows.
#pragma once

#include <QImage>

#include "platform/picture.h"

namespace tallyhawk::platform {

// The picture's pixels in a QImage of format RGB888. A null image when memory runs out (Qt
// warns).
QImage To_QImage(const Picture& picture);

}  // namespace tallyhawk::platform
