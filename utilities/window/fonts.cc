/*
 * Makes DejaVu Sans stand in for font families that are not installed, and builds fonts sized in
 * points or in pixels.
 */
#include "utilities/window/fonts.h"

#include <QFontDatabase>

namespace tallyhawk::hawkdesk {

// Call this once the Qt application object exists; QFontDatabase needs it.
void Install_Font_Substitutes() {
  for (const char* family : {kVerdana, kMsSansSerif}) {
    if (!QFontDatabase::hasFamily(family)) QFont::insertSubstitution(family, "DejaVu Sans");
  }
}

QFont Point_Font(const char* family, int points, bool bold) {
  QFont font(family, points);
  font.setBold(bold);
  return font;
}

QFont Pixel_Font(const char* family, int pixels, bool bold) {
  QFont font(family);
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

}  // namespace tallyhawk::hawkdesk
