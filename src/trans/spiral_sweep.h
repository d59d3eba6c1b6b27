#pragma once

#include "core/rect.h"

namespace trans {

// The block of the spiral sweeps (effects 101, 102): one eighth of the frame in size, it runs
// clockwise (right, down, left, up) along a rectangular spiral, outward from the centre
// (variant 1) or inward from the top-left corner (variant 2), turning where it meets its bounds
// and moving the bound it ran along by one block.
class SpiralWalk {
 public:
  SpiralWalk(int effect, int width, int height, int steps);

  // The block at the current position, its coordinates clamped to the frame.
  Rect block() const;
  // Moves on by one step, turning at a bound, and counts the step.
  void advance();
  // The spiral has grown past the frame or shrunk to nothing, or 4N + 1 blocks were shown.
  bool finished() const;

  int speed() const { return speed_; }

 private:
  bool done() const;

  int width_, height_;
  int blockW_, blockH_;
  int speed_;
  int grow_;  // +1 when the bounds widen at each turn, -1 when they narrow
  int minX_, minY_, maxX_, maxY_;
  int x_, y_, dx_, dy_;
  int count_ = 0, limit_;
};

}  // namespace trans
