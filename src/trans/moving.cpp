/*
 * Steps two moving shapes, each keeping a fractional position that moves by (dx, dy) and a count
 * of steps left. TSlide moves first and then clips a shifted copy of a window to that window.
 * TFold computes its strip at the current position, clamps it to the frame and then moves. Both
 * round edges half-to-even and report an all-zero rectangle when nothing shows.
 */
#include "trans/moving.h"

#include <algorithm>

#include "core/rounding.h"

namespace trans {

namespace {

// One axis of a slide: the destination and source intervals of the window [lo, hi)
// shifted by `offset`, and whether any of it is visible.
struct AxisSpan {
  int dst0, dst1, src0, src1;
  bool visible;
};

AxisSpan slideAxis(int lo, int hi, double offset) {
  if (offset < 0) {
    // For example, window [0, 100) with offset -30.4 gives d1 = 70, so the destination is [0, 70)
    // and the source is [30, 100).
    int d1 = roundHalfEven(hi + offset);
    return {lo, d1, lo + hi - d1, hi, d1 >= lo};
  }
  int d0 = roundHalfEven(lo + offset);
  return {d0, hi, lo, lo + hi - d0, hi >= d0};
}

Rect ordered(int a0, int a1, int b0, int b1) {
  return {std::min(a0, a1), std::min(b0, b1), std::max(a0, a1), std::max(b0, b1)};
}

}  // namespace

bool TSlide::Step() {
  if (steps_ <= 0) return false;
  --steps_;
  x_ += dx_;
  y_ += dy_;
  AxisSpan h = slideAxis(window_.left, window_.right, x_);
  AxisSpan v = slideAxis(window_.top, window_.bottom, y_);
  if (h.visible && v.visible) {
    dstRect_ = ordered(h.dst0, h.dst1, v.dst0, v.dst1);
    srcRect_ = ordered(h.src0, h.src1, v.src0, v.src1);
  } else {
    dstRect_ = srcRect_ = Rect{};
  }
  return steps_ > 0;
}

bool TFold::Step() {
  if (steps_ <= 0) return false;
  --steps_;
  // This is decided before anything moves, so the call that uses up the last step still computes
  // and draws its rectangle.
  const bool result = steps_ > 0;

  rect_ = {roundHalfEven(std::min(x_, x_ + w_)), roundHalfEven(std::min(y_, y_ + h_)),
           roundHalfEven(std::max(x_, x_ + w_)), roundHalfEven(std::max(y_, y_ + h_))};
  rect_.left = std::max(rect_.left, 0);
  rect_.top = std::max(rect_.top, 0);
  rect_.right = std::min(rect_.right, frameWidth_);
  rect_.bottom = std::min(rect_.bottom, frameHeight_);

  auto within = [](double v, int limit) { return v >= 0 && v <= limit; };
  // Visibility tests the unclamped edges: a strip counts as visible when either of its edges lies
  // within [0, limit] on both axes.
  const bool visible = (within(x_, frameWidth_) || within(x_ + w_, frameWidth_)) &&
                       (within(y_, frameHeight_) || within(y_ + h_, frameHeight_));
  drawRect_ = visible ? rect_ : Rect{};
  if (!visible) rect_ = Rect{};

  x_ += dx_;
  y_ += dy_;
  return result;
}

}  // namespace trans
