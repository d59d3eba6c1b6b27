// The reference kernels: plain C++ that every SIMD set must match bit for bit.

#include "core/draw_kernels.h"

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

void filterColumns(int16_t* out, const uint32_t* src, const ScaleTap* taps, int count) {
  for (int i = 0; i < count; ++i) {
    const ScaleTap tap = taps[i];
    const uint32_t p0 = src[tap.x0];
    const uint32_t p1 = tap.weight ? src[tap.x0 + 1] : 0;
    for (int c = 0; c < 4; ++c) {
      const int value = static_cast<int>(channel(p0, 8 * c)) * (kWeightOne - tap.weight) +
                        static_cast<int>(channel(p1, 8 * c)) * tap.weight;
      out[4 * i + c] = static_cast<int16_t>(value);
    }
  }
}

void filterRows(uint32_t* dst, const int16_t* upper, const int16_t* lower, int weight, int count) {
  constexpr int kShift = 2 * kWeightBits;
  for (int i = 0; i < count; ++i) {
    uint32_t result = 0;
    for (int c = 0; c < 4; ++c) {
      const int mixed = upper[4 * i + c] * (kWeightOne - weight) + lower[4 * i + c] * weight;
      result |= static_cast<uint32_t>((mixed + (1 << (kShift - 1))) >> kShift) << (8 * c);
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
