#pragma once

#include <vector>

#include "core/rect.h"
#include "trans/transition_target.h"
#include "trans/unfold_strips.h"

namespace trans {

// One slide of a slides-and-doors variant: a window of the frame in which the picture `source`
// shows shifted by an offset that starts at (x, y) and moves by (dx, dy) per step.
struct SlideSpec {
  Rect window;
  double x, y, dx, dy;
  int steps;
  FrameSource source = FrameSource::New;
};

// The pieces of effect 1..22 on a W x H frame with N steps, in slot order: the slides, and
// the strips of the new frame that effect 10 opens from the middle.
struct SlidePieces {
  std::vector<SlideSpec> slides;
  std::vector<StripSpec> strips;
};

SlidePieces MakeSlidePieces(int effect, int width, int height, int steps);

}  // namespace trans
