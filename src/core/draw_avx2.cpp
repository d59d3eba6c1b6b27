// AVX2 kernels, chosen at run time where the processor has them. 256-bit unpacks and packs work
// within 128-bit halves, so each half holds its own pixels and the order is restored where it
// has to be.

#include "core/draw_kernels.h"
#include "core/simd_target.h"

#ifdef SSS_X86

#include <immintrin.h>

#include <algorithm>
#include <array>

namespace raster {
namespace {

constexpr int weightOf(int alpha, int master) {
  return static_cast<int>(div255(static_cast<unsigned>(alpha * master)));
}

// For each master alpha m, a factor y with (a * y + 2^14) >> 15 == div255(a * m) for every
// alpha a, so one rounding high multiply gives a pixel's weight. The smallest y meeting every
// lower bound is taken and checked against every alpha while compiling.
constexpr std::array<int16_t, 256> kRoundingFactors = [] {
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

// The weights of sixteen pixels with alphas of their own, w = alpha * master / 255, computed
// together: the 16-bit lanes of each 32-bit lane hold pixel k of f0 and pixel k of f1.
SSS_TARGET_AVX2 inline Weights pixelWeights(__m256i f0, __m256i f1, __m256i masterV) {
  const __m256i alphas = _mm256_blend_epi16(_mm256_srli_epi32(f0, 24), _mm256_srli_epi32(f1, 8),
                                            0xAA);
  const __m256i w = _mm256_mulhrs_epi16(alphas, masterV);
  // 255 - w beside w: (~w) << 8 keeps only the low byte of ~w.
  const __m256i pairs =
      _mm256_or_si256(w, _mm256_slli_epi16(_mm256_xor_si256(w, _mm256_set1_epi8(-1)), 8));
  return {spread(pairs, 0, 4), spread(pairs, 8, 12), spread(pairs, 2, 6), spread(pairs, 10, 14)};
}

SSS_REALIGN SSS_TARGET_AVX2 void blendRow(uint32_t* dst, const uint32_t* src, int count,
                                          unsigned master) {
  const __m256i masterV = _mm256_set1_epi16(kRoundingFactors[master]);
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
    store(dst + i, blendPixels(f0, load(dst + i), w.lo0, w.hi0));
    store(dst + i + 8, blendPixels(f1, load(dst + i + 8), w.lo1, w.hi1));
  }
  if (i < count) scalarKernels().blendRow(dst + i, src + i, count - i, master);
}

// Pixels x0 and x0 + 1 of two taps side by side.
SSS_TARGET_AVX2 inline __m128i pairs(const uint32_t* src, ColumnTap a, ColumnTap b) {
  const __m128i pa = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + a.x0));
  return _mm_castpd_si128(
      _mm_loadh_pd(_mm_castsi128_pd(pa), reinterpret_cast<const double*>(src + b.x0)));
}

SSS_REALIGN SSS_TARGET_AVX2 void filterColumns(int16_t* out, const uint32_t* src,
                                               const ColumnTap* taps, int count) {
  // Within each pair of pixels, channel c of both pixels side by side.
  const __m256i byChannel = _mm256_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15,
                                             0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15);
  // The weight bytes of taps 0, 1 | 2, 3, each spread over its four channels.
  const __m256i spreadWeights = _mm256_setr_epi32(1, 1, 3, 3, 5, 5, 7, 7);
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m256i pixels = _mm256_inserti128_si256(
        _mm256_castsi128_si256(pairs(src, taps[i], taps[i + 1])),
        pairs(src, taps[i + 2], taps[i + 3]), 1);
    const __m256i weights = _mm256_permutevar8x32_epi32(load(taps + i), spreadWeights);
    const __m256i sums =
        _mm256_maddubs_epi16(_mm256_shuffle_epi8(pixels, byChannel), weights);
    store(out + 4 * i, sums);
  }
  if (i < count) scalarKernels().filterColumns(out + 4 * i, src, taps + i, count - i);
}

// Four pixels of filtered channels mixed vertically and scaled back to 8 bits (16-bit lanes).
SSS_TARGET_AVX2 inline __m256i mixRows(const int16_t* upper, const int16_t* lower,
                                       __m256i upperFactor, __m256i lowerFactor) {
  const __m256i v = _mm256_add_epi16(_mm256_mulhi_epu16(load(upper), upperFactor),
                                     _mm256_mulhi_epu16(load(lower), lowerFactor));
  return _mm256_srli_epi16(_mm256_add_epi16(v, _mm256_set1_epi16(16)), 5);
}

SSS_REALIGN SSS_TARGET_AVX2 void filterRows(uint32_t* dst, const int16_t* upper,
                                            const int16_t* lower, int weight, int count) {
  const __m256i upperFactor =
      _mm256_set1_epi16(static_cast<int16_t>((kRowWeightOne - weight) << 8));
  const __m256i lowerFactor = _mm256_set1_epi16(static_cast<int16_t>(weight << 8));
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    // Each vector holds pixels 0 1 | 2 3 (and 4 5 | 6 7); the byte pack interleaves the halves.
    const __m256i first = mixRows(upper + 4 * i, lower + 4 * i, upperFactor, lowerFactor);
    const __m256i second =
        mixRows(upper + 4 * i + 16, lower + 4 * i + 16, upperFactor, lowerFactor);
    const __m256i packed = _mm256_packus_epi16(first, second);  // 0 1 4 5 | 2 3 6 7
    store(dst + i, _mm256_permute4x64_epi64(packed, 0xD8));
  }
  if (i < count) {
    scalarKernels().filterRows(dst + i, upper + 4 * i, lower + 4 * i, weight, count - i);
  }
}

}  // namespace

const RowKernels* avx2Kernels() {
  static const RowKernels kernels{"avx2", blendRow, filterColumns, filterRows};
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") ? &kernels : nullptr;
}

}  // namespace raster

#else

namespace raster {
const RowKernels* avx2Kernels() { return nullptr; }
}  // namespace raster

#endif
