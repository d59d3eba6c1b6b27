// SSE2 kernels: the baseline of every x86 processor the player runs on, 32-bit ones included.

#include "core/draw_kernels.h"
#include "core/simd_target.h"

#ifdef SSS_X86

#include <emmintrin.h>

#include <cstring>

namespace raster {
namespace {

// Rounded v / 255 in every 16-bit lane, for v <= 255 * 255: (v + 128) * 257 >> 16, which
// equals the scalar (t + (t >> 8)) >> 8 with t = v + 128 over that whole range.
SSS_TARGET_SSE2 inline __m128i div255(__m128i v) {
  return _mm_mulhi_epu16(_mm_add_epi16(v, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

// f * w + b * (255 - w), divided by 255, in 16-bit lanes.
SSS_TARGET_SSE2 inline __m128i mix(__m128i f, __m128i b, __m128i w) {
  const __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(255), w);
  return div255(_mm_add_epi16(_mm_mullo_epi16(f, w), _mm_mullo_epi16(b, inverse)));
}

// 16-bit weights of pixels 0, 1 (lo) and 2, 3 (hi), each over its four channels.
struct Weights {
  __m128i lo, hi;
};

// The weights of pixels with alphas of their own: alpha * master / 255.
SSS_TARGET_SSE2 inline Weights pixelWeights(__m128i f, __m128i masterV) {
  __m128i w = div255(_mm_mullo_epi16(_mm_srli_epi32(f, 24), masterV));
  w = _mm_or_si128(w, _mm_slli_epi32(w, 16));
  return {_mm_unpacklo_epi32(w, w), _mm_unpackhi_epi32(w, w)};
}

SSS_TARGET_SSE2 inline __m128i blendPixels(__m128i f, __m128i b, Weights w) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i lo = mix(_mm_unpacklo_epi8(f, zero), _mm_unpacklo_epi8(b, zero), w.lo);
  const __m128i hi = mix(_mm_unpackhi_epi8(f, zero), _mm_unpackhi_epi8(b, zero), w.hi);
  return _mm_packus_epi16(lo, hi);
}

SSS_TARGET_SSE2 inline __m128i load(const uint32_t* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

SSS_TARGET_SSE2 inline void store(uint32_t* p, __m128i v) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

SSS_REALIGN SSS_TARGET_SSE2 void blendRow(uint32_t* dst, const uint32_t* under,
                                          const uint32_t* src, int count, unsigned master) {
  const __m128i masterV = _mm_set1_epi32(static_cast<int>(master));
  // An opaque pixel weighs `master`, so a block of them needs no weights of its own.
  const Weights opaque{_mm_set1_epi16(static_cast<int16_t>(master)),
                       _mm_set1_epi16(static_cast<int16_t>(master))};
  const __m128i ones = _mm_set1_epi8(-1);
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m128i f0 = load(src + i);
    const __m128i f1 = load(src + i + 4);
    // Bits 3, 7, 11 and 15 of the byte mask are the alphas.
    const int full = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(f0, f1), ones));
    const bool solid = (full & 0x8888) == 0x8888;
    const Weights w0 = solid ? opaque : pixelWeights(f0, masterV);
    const Weights w1 = solid ? opaque : pixelWeights(f1, masterV);
    store(dst + i, blendPixels(f0, load(under + i), w0));
    store(dst + i + 4, blendPixels(f1, load(under + i + 4), w1));
  }
  if (i < count) scalarKernels().blendRow(dst + i, under + i, src + i, count - i, master);
}

SSS_REALIGN SSS_TARGET_SSE2 void mixRow(uint32_t* dst, const uint32_t* under,
                                        const uint32_t* over, const uint8_t* weights, int count) {
  const __m128i zero = _mm_setzero_si128();
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    int32_t four;
    std::memcpy(&four, weights + i, sizeof four);
    __m128i w = _mm_cvtsi32_si128(four);
    w = _mm_unpacklo_epi8(w, w);
    w = _mm_unpacklo_epi16(w, w);  // each weight byte four times
    const Weights pixels{_mm_unpacklo_epi8(w, zero), _mm_unpackhi_epi8(w, zero)};
    store(dst + i, blendPixels(load(over + i), load(under + i), pixels));
  }
  if (i < count) scalarKernels().mixRow(dst + i, under + i, over + i, weights + i, count - i);
}

// (sum + 32) >> 6 for the 16-bit sums of two pixels' channels weighed out of 64.
SSS_TARGET_SSE2 inline __m128i rounded(__m128i sums) {
  return _mm_srli_epi16(_mm_add_epi16(sums, _mm_set1_epi16(kWeightOne / 2)), 6);
}

// The four channels of one tap as 32-bit sums: pixels x0 and x0 + 1 interleaved by channel and
// multiplied by their pair of weights.
SSS_TARGET_SSE2 inline __m128i filterTap(const uint32_t* src, ColumnTap tap) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i pair =
      _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + tap.x0)), zero);
  const __m128i byChannel = _mm_unpacklo_epi16(pair, _mm_srli_si128(pair, 8));
  const __m128i weights = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(tap.weights)), zero);
  return _mm_madd_epi16(byChannel, weights);
}

SSS_REALIGN SSS_TARGET_SSE2 void filterColumns(uint32_t* dst, const uint32_t* src,
                                               const ColumnTap* taps, int count) {
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128i first = _mm_packs_epi32(filterTap(src, taps[i]), filterTap(src, taps[i + 1]));
    const __m128i second =
        _mm_packs_epi32(filterTap(src, taps[i + 2]), filterTap(src, taps[i + 3]));
    store(dst + i, _mm_packus_epi16(rounded(first), rounded(second)));
  }
  if (i < count) scalarKernels().filterColumns(dst + i, src, taps + i, count - i);
}

// Two pixels of each row, mixed: upper + ((lower - upper) * w + 32) >> 6 equals the rounded
// upper * (64 - w) + lower * w out of 64, in signed 16-bit lanes.
SSS_TARGET_SSE2 inline __m128i mixHalf(__m128i upper, __m128i lower, __m128i weight) {
  const __m128i change = _mm_mullo_epi16(_mm_sub_epi16(lower, upper), weight);
  return _mm_add_epi16(upper,
                       _mm_srai_epi16(_mm_add_epi16(change, _mm_set1_epi16(kWeightOne / 2)), 6));
}

SSS_REALIGN SSS_TARGET_SSE2 void mixRows(uint32_t* out, const uint32_t* upper,
                                         const uint32_t* lower, int weight, int count) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i w = _mm_set1_epi16(static_cast<int16_t>(weight));
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128i u = load(upper + i);
    const __m128i l = load(lower + i);
    const __m128i first = mixHalf(_mm_unpacklo_epi8(u, zero), _mm_unpacklo_epi8(l, zero), w);
    const __m128i second = mixHalf(_mm_unpackhi_epi8(u, zero), _mm_unpackhi_epi8(l, zero), w);
    store(out + i, _mm_packus_epi16(first, second));
  }
  if (i < count) scalarKernels().mixRows(out + i, upper + i, lower + i, weight, count - i);
}

}  // namespace

const RowKernels* sse2Kernels() {
  static const RowKernels kernels{"sse2", blendRow, mixRow, mixRows, filterColumns};
  __builtin_cpu_init();
  return __builtin_cpu_supports("sse2") ? &kernels : nullptr;
}

}  // namespace raster

#else

namespace raster {
const RowKernels* sse2Kernels() { return nullptr; }
}  // namespace raster

#endif
