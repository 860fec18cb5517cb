// The fonts the two hawkdesk windows are drawn in. The forms name Verdana and MS Sans Serif;
// where a family is not installed Qt draws it in DejaVu Sans, which has Verdana's proportions.
#pragma once

#include <QFont>

namespace tallyhawk::hawkdesk {

inline constexpr const char* kVerdana = "Verdana";
inline constexpr const char* kMsSansSerif = "MS Sans Serif";

// Registers the substitutes for the families that are missing. Call once, before any window.
void Install_Font_Substitutes();

QFont Point_Font(const char* family, int points, bool bold = false);
// A font whose character height is `pixels`.
QFont Pixel_Font(const char* family, int pixels, bool bold = false);

}  // namespace tallyhawk::hawkdesk
