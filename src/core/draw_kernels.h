#pragma once

// Row kernels behind draw.h, one set per instruction set, and the drawing routines with the
// kernel set as a parameter so tests can hold every set against the scalar reference.
// Internal to core.

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/bitmap32.h"
#include "core/rect.h"

namespace raster {

// Fixed point of the linear filter: 6-bit weights, so a channel mixed from two pixels,
// p0 * (64 - w) + p1 * w, fits a 16-bit lane and a byte-pair multiply. A scaled draw mixes two
// source rows first and then filters the columns of the mixed row, rounding each time.
inline constexpr int kWeightOne = 64;

// Two pixels mixed channel by channel with weight w (0..64) of the second, rounded.
constexpr uint32_t interpolatePixels(uint32_t p0, uint32_t p1, int w) {
  uint32_t result = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const uint32_t c0 = (p0 >> shift) & 0xFF, c1 = (p1 >> shift) & 0xFF;
    const uint32_t mixed = (c0 * (kWeightOne - w) + c1 * w + kWeightOne / 2) / kWeightOne;
    result |= mixed << shift;
  }
  return result;
}

// One destination column of a scaled draw: source pixel x0 and the weights of x0 and x0 + 1 as
// the bytes (64 - w, w, 64 - w, w). When w is not 0, x0 + 1 is inside the source row.
struct ColumnTap {
  int32_t x0;
  uint32_t weights;
};
static_assert(sizeof(ColumnTap) == 8, "the SIMD kernels load taps in pairs of 32-bit values");

constexpr uint32_t columnWeights(int w) {
  const uint32_t pair = static_cast<uint32_t>(kWeightOne - w) | static_cast<uint32_t>(w) << 8;
  return pair | pair << 16;
}

struct RowKernels {
  const char* name;
  // dst[i] = src[i] blended over under[i] with weight alpha(src[i]) * master / 255. dst may be
  // under or src itself.
  void (*blendRow)(uint32_t* dst, const uint32_t* under, const uint32_t* src, int count,
                   unsigned master);
  // dst[i] = mixPixel(under[i], over[i], weights[i]) (core/ramp_blend.h): every channel, alpha
  // included, whatever the alpha of over[i]. dst may be under or over itself.
  void (*mixRow)(uint32_t* dst, const uint32_t* under, const uint32_t* over,
                 const uint8_t* weights, int count);
  // out[i] = interpolatePixels(upper[i], lower[i], weight).
  void (*mixRows)(uint32_t* out, const uint32_t* upper, const uint32_t* lower, int weight,
                  int count);
  // dst[i] = interpolatePixels(src[x0], src[x0 + 1], w) for tap i. SIMD kernels read the pair
  // x0, x0 + 1 together, so every x0 + 1 must be inside `src`.
  void (*filterColumns)(uint32_t* dst, const uint32_t* src, const ColumnTap* taps, int count);
};

const RowKernels& scalarKernels();
const RowKernels* sse2Kernels();  // null where the build or the processor lacks it
const RowKernels* avx2Kernels();  // null where the build or the processor lacks it
const RowKernels* avx512Kernels();  // null where the build or the processor lacks it
// The fastest set this processor runs, chosen once.
const RowKernels& bestKernels();

// Rounded v / 255 for 0 <= v <= 255 * 255, the way the SIMD kernels compute it.
constexpr unsigned div255(unsigned v) { return (v + 128 + ((v + 128) >> 8)) >> 8; }

// For each master alpha m, a factor y with (a * y + 2^14) >> 15 == div255(a * m) for every
// alpha a, so one rounding high multiply gives a pixel's weight. The smallest y meeting every
// lower bound is taken and checked against every alpha while compiling.
inline constexpr std::array<int16_t, 256> kMasterRoundingFactors = [] {
  constexpr auto weightOf = [](int alpha, int master) {
    return static_cast<int>(div255(static_cast<unsigned>(alpha * master)));
  };
  std::array<int16_t, 256> factors{};
  for (int m = 0; m < 256; ++m) {
    int y = 0;
    for (int a = 1; a < 256; ++a) y = std::max(y, (weightOf(a, m) * 32768 - 16384 + a - 1) / a);
    for (int a = 0; a < 256; ++a) {
      if ((a * y + 16384) >> 15 != weightOf(a, m)) throw "no rounding factor";
    }
    factors[m] = static_cast<int16_t>(y);
  }
  return factors;
}();

void blendOverWith(const RowKernels& kernels, Bitmap32& to, int x, int y, const Bitmap32& from,
                   uint8_t masterAlpha);
void blendIntoWith(const RowKernels& kernels, Bitmap32& to, const Bitmap32& under,
                   const Bitmap32& over, uint8_t masterAlpha);
void drawScaledWith(const RowKernels& kernels, Bitmap32& to, const Rect& dst,
                    const Bitmap32& from, const Rect& src);

}  // namespace raster
