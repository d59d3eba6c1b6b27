// The reference kernels: plain C++ that every SIMD set must match bit for bit.

#include "core/draw_kernels.h"
#include "core/ramp_blend.h"

namespace raster {
namespace {

// Each i reads under[i] and src[i] before writing dst[i], so dst may be either input.
void blendRow(uint32_t* dst, const uint32_t* under, const uint32_t* src, int count,
              unsigned master) {
  for (int i = 0; i < count; ++i) {
    // Rounded alpha * master / 255: alpha 128 with master 255 gives (32640 + 128 + 128) >> 8 =
    // 128.
    const unsigned weight = div255((src[i] >> 24) * master);
    dst[i] = mixPixel(under[i], src[i], weight);
  }
}

void mixRow(uint32_t* dst, const uint32_t* under, const uint32_t* over, const uint8_t* weights,
            int count) {
  for (int i = 0; i < count; ++i) dst[i] = mixPixel(under[i], over[i], weights[i]);
}

void mixRows(uint32_t* out, const uint32_t* upper, const uint32_t* lower, int weight,
             int count) {
  for (int i = 0; i < count; ++i) out[i] = interpolatePixels(upper[i], lower[i], weight);
}

void filterColumns(uint32_t* dst, const uint32_t* src, const ColumnTap* taps, int count) {
  for (int i = 0; i < count; ++i) {
    const ColumnTap tap = taps[i];
    const int w = static_cast<int>((tap.weights >> 8) & 0xFF);
    // For w 0, src[x0 + 1] is not read, since it may lie past the row, and interpolatePixels then
    // returns src[x0] unchanged.
    dst[i] = interpolatePixels(src[tap.x0], w ? src[tap.x0 + 1] : 0, w);
  }
}

}  // namespace

// Built on the first call and shared by the SIMD sets for their leftover pixels.
const RowKernels& scalarKernels() {
  static const RowKernels kernels{"scalar", blendRow, mixRow, mixRows, filterColumns};
  return kernels;
}

}  // namespace raster
