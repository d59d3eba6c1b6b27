/*
 * Blends two bitmaps into a third with a weight that changes along rows or columns, after the area
 * is cut to all three bitmaps. mixRun handles runs that share one weight: it copies for weights 0
 * and 255, and otherwise fills a reused weight buffer for the row kernel. Along columns the ramp's
 * own bytes go straight to the kernel.
 */
#include "core/ramp_blend.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/draw_kernels.h"

namespace {

Rect clipToAll(const Rect& area, const Bitmap32& to, const Bitmap32& over, const Bitmap32& under) {
  return intersection(intersection(intersection(area, to.bounds()), over.bounds()),
                      under.bounds());
}

// One weight for a whole run of pixels; the ends of the scale are plain copies.
void mixRun(const raster::RowKernels& kernels, std::vector<uint8_t>& weights, uint32_t* out,
            const uint32_t* under, const uint32_t* over, uint8_t weight, int count) {
  if (count <= 0) return;
  if (weight == 0 || weight == 255) {
    // memmove keeps this correct when `to` is the same bitmap as `over` or `under`.
    std::memmove(out, weight ? over : under, sizeof(uint32_t) * count);
    return;
  }
  weights.assign(static_cast<size_t>(count), weight);
  kernels.mixRow(out, under, over, weights.data(), count);
}

}  // namespace

void blendRamp(Bitmap32& to, const Rect& area, const Bitmap32& over, const Bitmap32& under,
               RampAxis axis, int origin, std::span<const uint8_t> ramp) {
  const Rect r = clipToAll(area, to, over, under);
  if (r.isEmpty()) return;
  const raster::RowKernels& kernels = raster::bestKernels();
  std::vector<uint8_t> weights;
  const int rampEnd = origin + static_cast<int>(ramp.size());
  if (axis == RampAxis::Rows) {
    for (int y = r.top; y < r.bottom; ++y) {
      // Rows outside [origin, rampEnd) get weight 0 and so copy `under`.
      const uint8_t w = y >= origin && y < rampEnd ? ramp[y - origin] : 0;
      mixRun(kernels, weights, to.row(y) + r.left, under.row(y) + r.left, over.row(y) + r.left,
             w, r.width());
    }
    return;
  }
  // Columns: the ramp covers [inLeft, inRight); left and right of it only `under` shows.
  const int inLeft = std::clamp(origin, r.left, r.right);
  const int inRight = std::clamp(rampEnd, inLeft, r.right);
  for (int y = r.top; y < r.bottom; ++y) {
    uint32_t* out = to.row(y);
    const uint32_t* low = under.row(y);
    const uint32_t* high = over.row(y);
    mixRun(kernels, weights, out + r.left, low + r.left, high + r.left, 0, inLeft - r.left);
    if (inRight > inLeft) {
      kernels.mixRow(out + inLeft, low + inLeft, high + inLeft, ramp.data() + (inLeft - origin),
                     inRight - inLeft);
    }
    mixRun(kernels, weights, out + inRight, low + inRight, high + inRight, 0, r.right - inRight);
  }
}
