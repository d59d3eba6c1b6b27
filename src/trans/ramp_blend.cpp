#include "trans/ramp_blend.h"

namespace trans {

namespace {

uint8_t weightAt(std::span<const uint8_t> ramp, int distance) {
  return distance >= 0 && distance < int(ramp.size()) ? ramp[distance] : 0;
}

}  // namespace

void blendRamp(Bitmap32& to, const Rect& area, const Bitmap32& over, const Bitmap32& under,
               RampAxis axis, int origin, std::span<const uint8_t> ramp) {
  const Rect r = intersection(intersection(intersection(area, to.bounds()), over.bounds()),
                              under.bounds());
  for (int y = r.top; y < r.bottom; ++y) {
    uint32_t* out = to.row(y);
    const uint32_t* top = over.row(y);
    const uint32_t* bottom = under.row(y);
    if (axis == RampAxis::Rows) {
      const uint32_t a = weightAt(ramp, y - origin);
      for (int x = r.left; x < r.right; ++x) out[x] = mixPixel(bottom[x], top[x], a);
    } else {
      for (int x = r.left; x < r.right; ++x)
        out[x] = mixPixel(bottom[x], top[x], weightAt(ramp, x - origin));
    }
  }
}

}  // namespace trans
