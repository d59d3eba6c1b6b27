#pragma once

// Row kernels behind draw.h, one set per instruction set, and the drawing routines with the
// kernel set as a parameter so tests can hold every set against the scalar reference.
// Internal to core.

#include <cstdint>

#include "core/bitmap32.h"
#include "core/rect.h"

namespace raster {

// Fixed point of the linear filter. Columns use 6-bit weights, so a horizontally filtered
// channel p0 * (64 - w) + p1 * w fits a 16-bit lane and a byte-pair multiply; rows use 7-bit
// weights applied with 16-bit high multiplies.
inline constexpr int kColumnWeightOne = 64;
inline constexpr int kRowWeightOne = 128;

// One destination column of a scaled draw: source pixel x0 and the weights of x0 and x0 + 1 as
// the bytes (64 - w, w, 64 - w, w). When w is not 0, x0 + 1 is inside the source row.
struct ColumnTap {
  int32_t x0;
  uint32_t weights;
};
static_assert(sizeof(ColumnTap) == 8, "the SIMD kernels load four taps as 32 bytes");

constexpr uint32_t columnWeights(int w) {
  const uint32_t pair = static_cast<uint32_t>(kColumnWeightOne - w) | static_cast<uint32_t>(w) << 8;
  return pair | pair << 16;
}

struct RowKernels {
  const char* name;
  // dst[i] = src[i] blended over dst[i] with weight alpha(src[i]) * master / 255.
  void (*blendRow)(uint32_t* dst, const uint32_t* src, int count, unsigned master);
  // out[4i..4i+3] = the B, G, R, A channels of source pixel taps[i] filtered horizontally,
  // p0 * (64 - w) + p1 * w. SIMD kernels read the pair x0, x0 + 1 together, so every x0 + 1
  // must be inside `src`.
  void (*filterColumns)(int16_t* out, const uint32_t* src, const ColumnTap* taps, int count);
  // dst[i] = the filtered rows `upper` and `lower` mixed with weight w (0..128) of `lower`:
  // v = (upper * ((128 - w) << 8) >> 16) + (lower * (w << 8) >> 16), channel = (v + 16) >> 5.
  void (*filterRows)(uint32_t* dst, const int16_t* upper, const int16_t* lower, int weight,
                     int count);
};

const RowKernels& scalarKernels();
const RowKernels* sse2Kernels();  // null where the build or the processor lacks it
const RowKernels* avx2Kernels();  // null where the build or the processor lacks it
// The fastest set this processor runs, chosen once.
const RowKernels& bestKernels();

// Rounded v / 255 for 0 <= v <= 255 * 255, the way the SIMD kernels compute it.
constexpr unsigned div255(unsigned v) { return (v + 128 + ((v + 128) >> 8)) >> 8; }

void blendOverWith(const RowKernels& kernels, Bitmap32& to, int x, int y, const Bitmap32& from,
                   uint8_t masterAlpha);
void drawScaledWith(const RowKernels& kernels, Bitmap32& to, const Rect& dst,
                    const Bitmap32& from, const Rect& src);

}  // namespace raster
