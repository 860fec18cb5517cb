// Where a window opens beside the window that owns it, worked out on plain rectangles so that
// every back end places its windows alike.
#pragma once

#include "platform/controls.h"

namespace tallyhawk::platform {

// The outer frame of a window of `width` x `height` beside `owner` (its outer frame), inside
// `area` (the work area of the owner's screen): to the owner's right, else its left, else
// above it, else below it, each aligned with the owner and moved into the area; the first of
// these that covers none of the owner, or where each covers some of it, the one that covers
// least. A window larger than the area keeps its top left corner inside it.
Rect Beside(const Rect& owner, int width, int height, const Rect& area);

}  // namespace tallyhawk::platform
