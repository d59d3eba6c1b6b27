#pragma once

#include <array>

#include "core/rect.h"

namespace trans {

// The centred box of Box Out and Box In (effects 69, 70): it keeps the frame's aspect ratio
// and changes its half-width by `delta` per step.
struct BoxGeometry {
  int width, height;
  double ratio;  // height / width
  int cx, cy;
  int delta;
};

BoxGeometry BoxGeometryFor(int width, int height, int steps);

// The box of half-width f, its coordinates clamped to the frame (so it may be empty, never
// inverted).
Rect CentredBox(const BoxGeometry& g, int halfWidth);

// The parts of `outer` that lie outside `inner`, where `inner` lies within `outer`: up to
// four rectangles (top, bottom, left, right), some of them empty.
std::array<Rect, 4> RingBetween(const Rect& outer, const Rect& inner);

}  // namespace trans
