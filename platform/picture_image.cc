#include "platform/picture_image.h"

#include <cstring>

namespace tallyhawk::platform {

QImage To_QImage(const Picture& picture) {
  QImage image(picture.width, picture.height, QImage::Format_RGB888);
  if (image.isNull()) return image;
  // A QImage's rows start on 4-byte boundaries; the picture's follow one another.
  const std::size_t row_bytes = static_cast<std::size_t>(picture.width) * 3;
  for (int y = 0; y < picture.height; ++y)
    std::memcpy(image.scanLine(y), picture.rgb.data() + y * row_bytes, row_bytes);
  return image;
}

}  // namespace tallyhawk::platform
