// The fonts the two hawkdesk windows are drawn in. The forms name Verdana and MS Sans Serif;
// where a family is not installed it is drawn in DejaVu Sans, which has Verdana's proportions.
#pragma once

#include "platform/controls.h"

namespace tallyhawk::hawkdesk {

inline constexpr const char* kVerdana = "Verdana";
inline constexpr const char* kMsSansSerif = "MS Sans Serif";

constexpr platform::Font Point_Font(const char* family, int points, bool bold = false) {
  return {
      .family = family, .look_alike = "DejaVu Sans", .pixels = 0, .bold = bold, .points = points};
}

// A font whose character height is `pixels`.
constexpr platform::Font Pixel_Font(const char* family, int pixels, bool bold = false) {
  return {.family = family, .look_alike = "DejaVu Sans", .pixels = pixels, .bold = bold};
}

}  // namespace tallyhawk::hawkdesk
