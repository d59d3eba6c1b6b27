#pragma once

#include <vector>

#include "trans/moving.h"

namespace trans {

// One strip of an unfold variant: origin, extent (negative reaches left or up), move per step
// and number of steps.
struct StripSpec {
  double x, y, w, h, dx, dy;
  int steps;
};

// The strips of unfold sub-effects 1-20, in slot order (W x H frame, N steps).
std::vector<StripSpec> UnfoldStrips(int effect, int width, int height, int steps);
// The strips of unfold sub-effects 21-42 (lines, sweeps and downloads), in slot order.
std::vector<StripSpec> LineStrips(int effect, int width, int height, int steps);

}  // namespace trans
