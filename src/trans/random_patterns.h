#pragma once

#include <vector>

#include "core/random.h"
#include "core/rect.h"
#include "core/region.h"

namespace trans {

// How a random-pattern sub-effect (1-5) cuts a W x H frame with N steps.
struct PatternPlan {
  int divisions = 1;  // d: lines, or cells per side less one
  int entries = 0;    // pieces in the list
  int perStep = 1;    // pieces taken per step
};

// Nothing (no entries) for an unknown sub-effect. The divisions stay within 1..2048: a frame too
// small for the variant's grid is revealed in a few large pieces, and a huge grid stays bounded.
PatternPlan RandomPatternPlan(int effect, int width, int height, int steps);

// The numbers 0..count-1 shuffled: entry k swapped with a random entry, for every k in order.
std::vector<int> ShuffledEntries(int count, Random& random);

// The rectangle of a line or cell piece, or the bounds of an ellipse piece.
Rect PatternPieceBounds(int effect, int width, int height, int divisions, int entry);
Region PatternPiece(int effect, int width, int height, int divisions, int entry);

}  // namespace trans
