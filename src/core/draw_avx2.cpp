// AVX2 kernels, chosen at run time where the processor has them. Same arithmetic as the SSE2
// kernels on twice the pixels; 256-bit unpacks and packs work within 128-bit halves, so each
// half holds its own pixels and the order is restored where it has to be.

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

// Rounded v / 255 per 16-bit lane, as in the SSE2 kernels.
SSS_TARGET_AVX2 inline __m256i div255(__m256i v) {
  return _mm256_mulhi_epu16(_mm256_add_epi16(v, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}

SSS_TARGET_AVX2 inline __m256i mix(__m256i f, __m256i b, __m256i w) {
  const __m256i inverse = _mm256_sub_epi16(_mm256_set1_epi16(255), w);
  return div255(_mm256_add_epi16(_mm256_mullo_epi16(f, w), _mm256_mullo_epi16(b, inverse)));
}

SSS_REALIGN SSS_TARGET_AVX2 void blendRow(uint32_t* dst, const uint32_t* src, int count,
                                          unsigned master) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i masterV = _mm256_set1_epi32(static_cast<int>(master));
  // Byte 0 of pixels 0, 1 (and 2, 3) of each half spread over their four 16-bit channels.
  const __m256i spreadLo = _mm256_setr_epi8(0, -1, 0, -1, 0, -1, 0, -1, 4, -1, 4, -1, 4, -1, 4, -1,
                                            0, -1, 0, -1, 0, -1, 0, -1, 4, -1, 4, -1, 4, -1, 4, -1);
  const __m256i spreadHi = _mm256_add_epi8(spreadLo, _mm256_set1_epi16(8));
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m256i f = load(src + i);
    const __m256i b = load(dst + i);
    const __m256i w = div255(_mm256_mullo_epi16(_mm256_srli_epi32(f, 24), masterV));
    const __m256i lo = mix(_mm256_unpacklo_epi8(f, zero), _mm256_unpacklo_epi8(b, zero),
                           _mm256_shuffle_epi8(w, spreadLo));
    const __m256i hi = mix(_mm256_unpackhi_epi8(f, zero), _mm256_unpackhi_epi8(b, zero),
                           _mm256_shuffle_epi8(w, spreadHi));
    store(dst + i, _mm256_packus_epi16(lo, hi));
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
