#pragma once

#include "core/rect.h"
#include "trans/unfold_strips.h"

namespace trans {

// The strip of line drop variant 1-4 (effects 65-68) on a W x H frame with N steps.
StripSpec LineDropStrip(int effect, int width, int height, int steps);

// The one-pixel line of the new frame at the strip's leading edge, and the part still to come
// that it is stretched over.
struct StretchedLine {
  Rect src, dst;
};

// The line for the strip's position (x, y), read after its step. The line is kept inside the
// frame; where the edge has reached the far side the destination is empty.
StretchedLine LineDropStretch(int effect, double stripX, double stripY, int width, int height);

}  // namespace trans
