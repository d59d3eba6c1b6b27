#pragma once

#include "core/rect.h"

namespace trans {

// A shifted window of a picture: the part of the picture under the window, offset by
// (x, y) and clipped to the window. The offset moves before each step is drawn.
class TSlide {
 public:
  TSlide(double x, double y, int steps, double dx, double dy, const Rect& window)
      : x_(x), y_(y), dx_(dx), dy_(dy), steps_(steps), window_(window) {}

  // Advances one step and computes the rectangles; true while steps remain after this one.
  bool Step();

  // Both (0,0,0,0) when nothing of the picture is inside the window this step.
  const Rect& srcRect() const { return srcRect_; }
  const Rect& dstRect() const { return dstRect_; }

 private:
  double x_, y_, dx_, dy_;
  int steps_;
  Rect window_;
  Rect srcRect_{};
  Rect dstRect_{};
};

// A moving strip that uncovers a picture in place. Its extent may be negative (the strip
// then reaches left of or above its origin). The strip is drawn at its origin, then moves.
class TFold {
 public:
  TFold(double x, double y, double w, double h, int steps, double dx, double dy, int frameWidth,
        int frameHeight)
      : x_(x), y_(y), w_(w), h_(h), dx_(dx), dy_(dy), steps_(steps),
        frameWidth_(frameWidth), frameHeight_(frameHeight) {}

  // Computes this step's rectangles, then advances; true while steps remain.
  bool Step();

  // The strip rectangle clamped to the frame, (0,0,0,0) when the strip is outside it.
  const Rect& rect() const { return rect_; }
  // What to copy this step: rect(), or (0,0,0,0) when the strip is outside the frame.
  const Rect& drawRect() const { return drawRect_; }

  double x() const { return x_; }
  double y() const { return y_; }
  int stepsLeft() const { return steps_; }

 private:
  double x_, y_, w_, h_, dx_, dy_;
  int steps_;
  int frameWidth_, frameHeight_;
  Rect rect_{};
  Rect drawRect_{};
};

}  // namespace trans
