#pragma once

#include <vector>

#include "core/rect.h"

namespace trans {

// A rectangle whose four edges move at their own speeds; every step it shows a constant part
// of the new frame scaled into its current extent.
class TZoom {
 public:
  // Change of each edge per step.
  struct EdgeMoves {
    double left, top, right, bottom;
  };

  TZoom(double x, double y, double w, double h, int steps, const EdgeMoves& moves,
        const Rect& source)
      : x_(x), y_(y), w_(w), h_(h), moves_(moves), steps_(steps), source_(source) {}

  // Moves the edges, then computes this step's rectangle; true while steps remain.
  bool Step();

  // Where the source is drawn this step, unclipped (an edge may lie a pixel outside the frame).
  const Rect& dstRect() const { return dstRect_; }
  // The part of the new frame that is shown scaled; the same at every step.
  const Rect& srcRect() const { return source_; }

 private:
  double x_, y_, w_, h_;
  EdgeMoves moves_;
  int steps_;
  Rect source_;
  Rect dstRect_{};
};

// The zooms of sub-effect `variant` (1-12, effects 103-114) on a width x height frame with N =
// `steps`, in slot order; empty for any other variant. N below 1 counts as 1.
std::vector<TZoom> makeZooms(int variant, int width, int height, int steps);

}  // namespace trans
