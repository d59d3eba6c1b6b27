/*
 * Wraps a TFold with a linear alpha ramp. The constructor builds the ramp along the band's width
 * or height, and Step records the band's rounded top-left corner before the fold moves on. draw
 * then passes that corner and the ramp to blendRamp, so the ramp stays fixed to the unclamped band
 * even when rect() is clipped to the frame.
 */
#include "trans/fold_fade.h"

#include <algorithm>

#include "core/ramp_blend.h"
#include "core/rounding.h"

namespace trans {

namespace {

bool opaqueAtStart(RampKind kind) {
  return kind == RampKind::OpaqueLeft || kind == RampKind::OpaqueTop;
}

bool alongColumns(RampKind kind) {
  return kind == RampKind::OpaqueLeft || kind == RampKind::OpaqueRight;
}

}  // namespace

std::vector<uint8_t> bandRamp(RampKind kind, int length) {
  std::vector<uint8_t> ramp(std::max(length, 0), 255);
  if (length < 2) return ramp;
  const int last = length - 1;
  for (int i = 0; i < length; ++i) {
    const int rising = opaqueAtStart(kind) ? last - i : i;
    // For example, length 3 with OpaqueLeft gives last = 2 and rising 2, 1, 0, which makes the
    // ramp 255, 128, 0.
    ramp[i] = static_cast<uint8_t>((rising * 255 + last - 1) / last);  // ceil(rising*255/last)
  }
  return ramp;
}

TFoldFade::TFoldFade(double x, double y, int w, int h, int steps, double dx, double dy,
                     int frameWidth, int frameHeight, RampKind kind)
    : fold_(x, y, w, h, steps, dx, dy, frameWidth, frameHeight),
      kind_(kind),
      ramp_(bandRamp(kind, alongColumns(kind) ? w : h)) {}

bool TFoldFade::Step() {
  if (fold_.stepsLeft() <= 0) return false;
  // The extent is not negative, so the origin is the band's top-left corner.
  origin_ = {roundHalfEven(fold_.x()), roundHalfEven(fold_.y())};
  return fold_.Step();
}

void TFoldFade::draw(Bitmap32& to, const Bitmap32& newFrame, const Bitmap32& oldFrame) const {
  if (drawRect().isEmpty()) return;
  if (alongColumns(kind_))
    blendRamp(to, rect(), newFrame, oldFrame, RampAxis::Columns, origin_.x, ramp_);
  else
    blendRamp(to, rect(), newFrame, oldFrame, RampAxis::Rows, origin_.y, ramp_);
}

}  // namespace trans
