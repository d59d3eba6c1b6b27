// The reference kernels: plain C++ that every SIMD set must match bit for bit.

#include "core/draw_kernels.h"

#include <algorithm>

namespace raster {
namespace {

unsigned channel(uint32_t pixel, int shift) { return (pixel >> shift) & 0xFF; }

void blendRow(uint32_t* dst, const uint32_t* src, int count, unsigned master) {
  for (int i = 0; i < count; ++i) {
    const uint32_t f = src[i];
    const uint32_t b = dst[i];
    const unsigned weight = div255(channel(f, 24) * master);
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      const unsigned mixed = channel(f, shift) * weight + channel(b, shift) * (255 - weight);
      result |= div255(mixed) << shift;
    }
    dst[i] = result;
  }
}

void filterColumns(int16_t* out, const uint32_t* src, const ColumnTap* taps, int count) {
  for (int i = 0; i < count; ++i) {
    const ColumnTap tap = taps[i];
    const int w0 = static_cast<int>(tap.weights & 0xFF);
    const int w1 = static_cast<int>((tap.weights >> 8) & 0xFF);
    const uint32_t p0 = src[tap.x0];
    const uint32_t p1 = w1 ? src[tap.x0 + 1] : 0;
    for (int c = 0; c < 4; ++c) {
      const int value = static_cast<int>(channel(p0, 8 * c)) * w0 +
                        static_cast<int>(channel(p1, 8 * c)) * w1;
      out[4 * i + c] = static_cast<int16_t>(value);
    }
  }
}

void filterRows(uint32_t* dst, const int16_t* upper, const int16_t* lower, int weight, int count) {
  const unsigned upperFactor = static_cast<unsigned>(kRowWeightOne - weight) << 8;
  const unsigned lowerFactor = static_cast<unsigned>(weight) << 8;
  for (int i = 0; i < count; ++i) {
    uint32_t result = 0;
    for (int c = 0; c < 4; ++c) {
      const unsigned u = static_cast<uint16_t>(upper[4 * i + c]);
      const unsigned l = static_cast<uint16_t>(lower[4 * i + c]);
      const unsigned v = ((u * upperFactor) >> 16) + ((l * lowerFactor) >> 16);
      result |= std::min(255u, (v + 16) >> 5) << (8 * c);
    }
    dst[i] = result;
  }
}

}  // namespace

const RowKernels& scalarKernels() {
  static const RowKernels kernels{"scalar", blendRow, filterColumns, filterRows};
  return kernels;
}

}  // namespace raster
