/*
 * Tries four positions around the owner, pushes each into the area, and picks the one that then
 * covers least of the owner.
 */
#include "platform/placement.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace tallyhawk::platform {
namespace {

// `start` moved so that `length` pixels from it lie within `low` and `high`, the low end first.
int Into(int start, int length, int low, int high) {
  // The outer max lets the low end win when the length does not fit: 300 pixels within 0 to 200
  // start at 0, not -100.
  return std::max(low, std::min(start, high - length));
}

std::int64_t Overlap(const Rect& a, const Rect& b) {
  // Clamped at 0 because two negative gaps would multiply into a positive overlap.
  const std::int64_t across =
      std::max(0, std::min(a.left + a.width, b.left + b.width) - std::max(a.left, b.left));
  const std::int64_t down =
      std::max(0, std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top));
  return across * down;
}

}  // namespace

Rect Beside(const Rect& owner, int width, int height, const Rect& area) {
  const int area_right = area.left + area.width;
  const int area_bottom = area.top + area.height;
  const auto placed = [&](int left, int top) {
    return Rect{Into(left, width, area.left, area_right), Into(top, height, area.top, area_bottom),
                width, height};
  };
  const std::array<Rect, 4> places = {
      placed(owner.left + owner.width, owner.top),   // right
      placed(owner.left - width, owner.top),         // left
      placed(owner.left, owner.top - height),        // above
      placed(owner.left, owner.top + owner.height),  // below
  };
  // The first of equal minima wins, so the order above is the preference. With an owner from 600
  // to 1000 in an area 1000 wide, a form 300 wide is pushed back to 700 on the right and overlaps,
  // so the left, at 300, is taken.
  return *std::min_element(places.begin(), places.end(), [&](const Rect& a, const Rect& b) {
    return Overlap(a, owner) < Overlap(b, owner);
  });
}

}  // namespace tallyhawk::platform
