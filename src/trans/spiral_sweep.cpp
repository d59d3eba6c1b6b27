// Spiral sweeps (effects 101, 102).
#include "trans/spiral_sweep.h"

#include <algorithm>

#include "core/rounding.h"
#include "trans/families.h"

namespace trans {

// Step counts below 1 count as 1. The speed follows the height for both directions.
SpiralWalk::SpiralWalk(int effect, int width, int height, int steps)
    : width_(width), height_(height), blockW_(ceilInt(width / 8.0)), blockH_(ceilInt(height / 8.0)) {
  const int n = std::max(steps, 1);
  speed_ = ceilInt(height / (n / 4.0));
  limit_ = 4 * n;
  grow_ = effect == 1 ? 1 : -1;
  if (grow_ > 0) {
    minX_ = width / 2 - blockW_;
    minY_ = height / 2 - blockH_;
    maxX_ = width / 2;
    maxY_ = height / 2;
    x_ = minX_;
    y_ = minY_;
  } else {
    minX_ = minY_ = -1;
    maxX_ = width - blockW_ + 1;
    maxY_ = height - blockH_ + 1;
    x_ = y_ = 0;
  }
  dx_ = speed_;
  dy_ = 0;
}

Rect SpiralWalk::block() const {
  return {std::clamp(x_, 0, width_), std::clamp(y_, 0, height_),
          std::clamp(x_ + blockW_, 0, width_), std::clamp(y_ + blockH_, 0, height_)};
}

void SpiralWalk::advance() {
  x_ += dx_;
  y_ += dy_;
  if (x_ >= maxX_ && dx_ > 0) {  // end of a rightward run: now downward
    minY_ -= grow_ * blockH_;
    x_ = maxX_;
    dy_ = dx_;
    dx_ = 0;
  } else if (y_ >= maxY_ && dy_ > 0) {  // now leftward
    maxX_ += grow_ * blockW_;
    y_ = maxY_;
    dx_ = -dy_;
    dy_ = 0;
  } else if (x_ <= minX_ && dx_ < 0) {  // now upward
    maxY_ += grow_ * blockH_;
    x_ = minX_;
    dy_ = dx_;
    dx_ = 0;
  } else if (y_ <= minY_ && dy_ < 0) {  // now rightward
    minX_ -= grow_ * blockW_;
    y_ = minY_;
    dx_ = -dy_;
    dy_ = 0;
  }
  ++count_;
}

bool SpiralWalk::done() const {
  if (grow_ > 0) return x_ <= 0 && y_ <= 0;
  return maxX_ < minX_ || maxY_ < minY_;
}

bool SpiralWalk::finished() const { return done() || count_ > limit_; }

// Counter loop; whatever the spiral did not reach is left to the engine's final copy.
void DoSpiralSweep(EffectContext& ctx, int effect) {
  if (effect != 1 && effect != 2) return;
  SpiralWalk walk(effect, ctx.width(), ctx.height(), ctx.steps());
  while (!ctx.cancelled() && !walk.finished()) {
    ctx.beginStep();
    const Rect block = walk.block();
    ctx.copyNewRect(block, block);
    ctx.waitStep();
    walk.advance();
  }
}

}  // namespace trans
