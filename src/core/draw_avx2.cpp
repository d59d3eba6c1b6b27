// AVX2 kernels, chosen at run time where the processor has them. 256-bit unpacks and packs work
// within 128-bit halves, so each half holds its own pixels and the order is restored where it
// has to be.

#include "core/draw_kernels.h"
#include "core/simd_target.h"

#ifdef SSS_X86

#include <immintrin.h>

namespace raster {
namespace {

SSS_TARGET_AVX2 inline __m256i load(const void* p) {
  return _mm256_loadu_si256(static_cast<const __m256i*>(p));
}

SSS_TARGET_AVX2 inline void store(void* p, __m256i v) {
  _mm256_storeu_si256(static_cast<__m256i*>(p), v);
}

// Blending works on byte pairs: each channel of source and destination, biased to the signed
// f - 128 and b - 128, next to each other, multiplied by the unsigned weight pair (w, 255 - w) in
// one step. The sum, f * w + b * (255 - w) - 32640, fits a signed 16-bit lane for any w.
SSS_TARGET_AVX2 inline __m256i blendPairs(__m256i weights, __m256i pairs) {
  const __m256i sum = _mm256_maddubs_epi16(weights, pairs);
  // Flipping the top bit adds 32768: the unbiased sum + 128, so (v * 257) >> 16 rounds it / 255
  // as in the SSE2 kernels.
  return _mm256_mulhi_epu16(_mm256_xor_si256(sum, _mm256_set1_epi16(-32768)),
                            _mm256_set1_epi16(257));
}

// Eight pixels blended; `lo` weighs pixels 0, 1 | 4, 5 and `hi` pixels 2, 3 | 6, 7, the halves
// the byte unpacks make (the pack puts them back in order).
SSS_TARGET_AVX2 inline __m256i blendPixels(__m256i f, __m256i b, __m256i lo, __m256i hi) {
  const __m256i bias = _mm256_set1_epi8(-128);
  f = _mm256_xor_si256(f, bias);
  b = _mm256_xor_si256(b, bias);
  return _mm256_packus_epi16(blendPairs(lo, _mm256_unpacklo_epi8(f, b)),
                             blendPairs(hi, _mm256_unpackhi_epi8(f, b)));
}

// Byte pairs (w, 255 - w) for each channel of pixels f0 and f1, sixteen in all.
struct Weights {
  __m256i lo0, hi0, lo1, hi1;
};

// The byte pair at offset a of each 128-bit half over the four channels of one pixel, and the
// pair at b over those of the next.
SSS_TARGET_AVX2 inline __m256i spread(__m256i pairs, char a, char b) {
  const char a1 = static_cast<char>(a + 1), b1 = static_cast<char>(b + 1);
  return _mm256_shuffle_epi8(
      pairs, _mm256_setr_epi8(a, a1, a, a1, a, a1, a, a1, b, b1, b, b1, b, b1, b, b1,
                              a, a1, a, a1, a, a1, a, a1, b, b1, b, b1, b, b1, b, b1));
}

// The weight pairs of sixteen pixels from their weights w (0..255) in 16-bit lanes: the two
// halves of 32-bit lane k hold those of pixel k of f0 and pixel k of f1.
SSS_TARGET_AVX2 inline Weights weightPairs(__m256i w) {
  // 255 - w beside w: (~w) << 8 keeps only the low byte of ~w.
  const __m256i pairs =
      _mm256_or_si256(w, _mm256_slli_epi16(_mm256_xor_si256(w, _mm256_set1_epi8(-1)), 8));
  return {spread(pairs, 0, 4), spread(pairs, 8, 12), spread(pairs, 2, 6), spread(pairs, 10, 14)};
}

// The weights of sixteen pixels with alphas of their own, w = alpha * master / 255.
SSS_TARGET_AVX2 inline Weights pixelWeights(__m256i f0, __m256i f1, __m256i masterV) {
  const __m256i alphas = _mm256_blend_epi16(_mm256_srli_epi32(f0, 24), _mm256_srli_epi32(f1, 8),
                                            0xAA);
  return weightPairs(_mm256_mulhrs_epi16(alphas, masterV));
}

SSS_REALIGN SSS_TARGET_AVX2 void blendRow(uint32_t* dst, const uint32_t* under,
                                          const uint32_t* src, int count, unsigned master) {
  const __m256i masterV = _mm256_set1_epi16(kMasterRoundingFactors[master]);
  const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  // An opaque pixel weighs `master`, so a block of them needs no weights of its own.
  const __m256i opaque = _mm256_set1_epi16(static_cast<int16_t>(master | (255 - master) << 8));
  int i = 0;
  for (; i + 16 <= count; i += 16) {
    const __m256i f0 = load(src + i);
    const __m256i f1 = load(src + i + 8);
    const Weights w = _mm256_testc_si256(_mm256_and_si256(f0, f1), alpha)
                          ? Weights{opaque, opaque, opaque, opaque}
                          : pixelWeights(f0, f1, masterV);
    store(dst + i, blendPixels(f0, load(under + i), w.lo0, w.hi0));
    store(dst + i + 8, blendPixels(f1, load(under + i + 8), w.lo1, w.hi1));
  }
  if (i < count) scalarKernels().blendRow(dst + i, under + i, src + i, count - i, master);
}

SSS_REALIGN SSS_TARGET_AVX2 void mixRow(uint32_t* dst, const uint32_t* under,
                                        const uint32_t* over, const uint8_t* weights, int count) {
  int i = 0;
  for (; i + 16 <= count; i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + i));
    const __m256i first = _mm256_cvtepu8_epi32(bytes);
    const __m256i second = _mm256_cvtepu8_epi32(_mm_srli_si128(bytes, 8));
    const Weights w = weightPairs(_mm256_or_si256(first, _mm256_slli_epi32(second, 16)));
    store(dst + i, blendPixels(load(over + i), load(under + i), w.lo0, w.hi0));
    store(dst + i + 8, blendPixels(load(over + i + 8), load(under + i + 8), w.lo1, w.hi1));
  }
  if (i < count) scalarKernels().mixRow(dst + i, under + i, over + i, weights + i, count - i);
}

// (sum + 32) >> 6 for 16-bit sums of channels weighed out of 64.
SSS_TARGET_AVX2 inline __m256i rounded(__m256i sums) {
  return _mm256_srli_epi16(_mm256_add_epi16(sums, _mm256_set1_epi16(kWeightOne / 2)), 6);
}

// Pixels x0 and x0 + 1 of two taps side by side.
SSS_TARGET_AVX2 inline __m128i pairs(const uint32_t* src, ColumnTap a, ColumnTap b) {
  const __m128i pa = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + a.x0));
  return _mm_castpd_si128(
      _mm_loadh_pd(_mm_castsi128_pd(pa), reinterpret_cast<const double*>(src + b.x0)));
}

// The channels of four taps as 16-bit sums, pixels 0, 1 | 2, 3.
SSS_TARGET_AVX2 inline __m256i filterTaps(const uint32_t* src, const ColumnTap* taps) {
  // Within each pair of pixels, channel c of both pixels side by side.
  const __m256i byChannel = _mm256_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15,
                                             0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15);
  // The weight bytes of taps 0, 1 | 2, 3, each spread over its four channels.
  const __m256i spreadWeights = _mm256_setr_epi32(1, 1, 3, 3, 5, 5, 7, 7);
  const __m256i pixels = _mm256_inserti128_si256(
      _mm256_castsi128_si256(pairs(src, taps[0], taps[1])), pairs(src, taps[2], taps[3]), 1);
  const __m256i weights = _mm256_permutevar8x32_epi32(load(taps), spreadWeights);
  return _mm256_maddubs_epi16(_mm256_shuffle_epi8(pixels, byChannel), weights);
}

SSS_REALIGN SSS_TARGET_AVX2 void filterColumns(uint32_t* dst, const uint32_t* src,
                                               const ColumnTap* taps, int count) {
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m256i first = rounded(filterTaps(src, taps + i));
    const __m256i second = rounded(filterTaps(src, taps + i + 4));
    // The byte pack interleaves the halves: 0 1 4 5 | 2 3 6 7.
    store(dst + i, _mm256_permute4x64_epi64(_mm256_packus_epi16(first, second), 0xD8));
  }
  if (i < count) scalarKernels().filterColumns(dst + i, src, taps + i, count - i);
}

SSS_REALIGN SSS_TARGET_AVX2 void mixRows(uint32_t* out, const uint32_t* upper,
                                         const uint32_t* lower, int weight, int count) {
  const __m256i weights =
      _mm256_set1_epi16(static_cast<int16_t>((kWeightOne - weight) | weight << 8));
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m256i u = load(upper + i);
    const __m256i l = load(lower + i);
    // Each channel of the upper row beside the lower one: pixels 0, 1 | 4, 5 and 2, 3 | 6, 7,
    // which the pack puts back in order.
    const __m256i first = rounded(_mm256_maddubs_epi16(_mm256_unpacklo_epi8(u, l), weights));
    const __m256i second = rounded(_mm256_maddubs_epi16(_mm256_unpackhi_epi8(u, l), weights));
    store(out + i, _mm256_packus_epi16(first, second));
  }
  if (i < count) scalarKernels().mixRows(out + i, upper + i, lower + i, weight, count - i);
}

}  // namespace

const RowKernels* avx2Kernels() {
  static const RowKernels kernels{"avx2", blendRow, mixRow, mixRows, filterColumns};
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") ? &kernels : nullptr;
}

}  // namespace raster

#else

namespace raster {
const RowKernels* avx2Kernels() { return nullptr; }
}  // namespace raster

#endif
