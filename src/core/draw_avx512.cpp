// AVX-512 kernels (F and BW), chosen at run time where the processor has them. They follow the
// AVX2 kernels with twice the width. Masked loads and stores take the ends of rows, so no pixel
// goes through the scalar code; they are slow on some processors, so nothing else uses them.

#include "core/draw_kernels.h"
#include "core/simd_target.h"

#ifdef SSS_X86

// GCC 12's AVX-512 headers start some intrinsics from a deliberately undefined vector and then
// warn about it where they are inlined.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#include <algorithm>
#include <cstring>

namespace raster {
namespace {

// The first n of 16 lanes (none for n <= 0, all for n >= 16).
inline __mmask16 firstLanes(int n) {
  if (n <= 0) return 0;
  return n >= 16 ? __mmask16{0xFFFF} : static_cast<__mmask16>((1u << n) - 1);
}

// The first n of the 16 32-bit values at p; the others read as 0 and are never touched.
SSS_TARGET_AVX512 inline __m512i loadFirst(const void* p, int n) {
  return n >= 16 ? _mm512_loadu_si512(p) : _mm512_maskz_loadu_epi32(firstLanes(n), p);
}

SSS_TARGET_AVX512 inline void storeFirst(void* p, int n, __m512i v) {
  if (n >= 16) {
    _mm512_storeu_si512(p, v);
  } else {
    _mm512_mask_storeu_epi32(p, firstLanes(n), v);
  }
}

// Blending works on byte pairs: each channel of source and destination, biased to the signed
// f - 128 and b - 128, next to each other, multiplied by the unsigned weight pair (w, 255 - w) in
// one step. The sum, f * w + b * (255 - w) - 32640, fits a signed 16-bit lane for any w.
SSS_TARGET_AVX512 inline __m512i blendPairs(__m512i weights, __m512i pairs) {
  const __m512i sum = _mm512_maddubs_epi16(weights, pairs);
  // Flipping the top bit adds 32768: the unbiased sum + 128, so (v * 257) >> 16 rounds it / 255.
  return _mm512_mulhi_epu16(_mm512_xor_si512(sum, _mm512_set1_epi16(-32768)),
                            _mm512_set1_epi16(257));
}

// Sixteen pixels blended; `lo` weighs pixels 0, 1 of each 128-bit lane and `hi` pixels 2, 3,
// the halves the byte unpacks make (the pack puts them back in order).
SSS_TARGET_AVX512 inline __m512i blendPixels(__m512i f, __m512i b, __m512i lo, __m512i hi) {
  const __m512i bias = _mm512_set1_epi8(-128);
  f = _mm512_xor_si512(f, bias);
  b = _mm512_xor_si512(b, bias);
  return _mm512_packus_epi16(blendPairs(lo, _mm512_unpacklo_epi8(f, b)),
                             blendPairs(hi, _mm512_unpackhi_epi8(f, b)));
}

struct Weights {
  __m512i lo0, hi0, lo1, hi1;
};

// The byte pair at offset a of each 128-bit lane over the four channels of one pixel, and the
// pair at b over those of the next.
SSS_TARGET_AVX512 inline __m512i spread(__m512i pairs, char a, char b) {
  const char a1 = static_cast<char>(a + 1), b1 = static_cast<char>(b + 1);
  return _mm512_shuffle_epi8(pairs, _mm512_broadcast_i32x4(_mm_setr_epi8(
                                        a, a1, a, a1, a, a1, a, a1, b, b1, b, b1, b, b1, b, b1)));
}

// The weight pairs of 32 pixels from their weights w (0..255) in 16-bit lanes: the two halves
// of 32-bit lane k hold those of pixel k of f0 and pixel k of f1.
SSS_TARGET_AVX512 inline Weights weightPairs(__m512i w) {
  // 255 - w beside w: (~w) << 8 keeps only the low byte of ~w.
  const __m512i pairs =
      _mm512_or_si512(w, _mm512_slli_epi16(_mm512_xor_si512(w, _mm512_set1_epi8(-1)), 8));
  return {spread(pairs, 0, 4), spread(pairs, 8, 12), spread(pairs, 2, 6), spread(pairs, 10, 14)};
}

// The weights of 32 pixels with alphas of their own, w = alpha * master / 255.
SSS_TARGET_AVX512 inline Weights pixelWeights(__m512i f0, __m512i f1, __m512i masterV) {
  const __m512i alphas =
      _mm512_mask_blend_epi16(0xAAAAAAAA, _mm512_srli_epi32(f0, 24), _mm512_srli_epi32(f1, 8));
  return weightPairs(_mm512_mulhrs_epi16(alphas, masterV));
}

SSS_REALIGN SSS_TARGET_AVX512 void blendRow(uint32_t* dst, const uint32_t* under,
                                            const uint32_t* src, int count, unsigned master) {
  const __m512i masterV = _mm512_set1_epi16(kMasterRoundingFactors[master]);
  const __m512i opaqueAlpha = _mm512_set1_epi32(static_cast<int>(0xFF000000u));
  // An opaque pixel weighs `master`, so a block of them needs no weights of its own.
  const __m512i opaque = _mm512_set1_epi16(static_cast<int16_t>(master | (255 - master) << 8));
  for (int i = 0; i < count; i += 32) {
    const int n = count - i;
    const __m512i f0 = loadFirst(src + i, n);
    const __m512i f1 = loadFirst(src + i + 16, n - 16);
    // Unsigned f0 & f1 >= FF000000 exactly where both alphas are 255.
    const bool allOpaque = _mm512_cmplt_epu32_mask(_mm512_and_si512(f0, f1), opaqueAlpha) == 0;
    const Weights w =
        allOpaque ? Weights{opaque, opaque, opaque, opaque} : pixelWeights(f0, f1, masterV);
    storeFirst(dst + i, n, blendPixels(f0, loadFirst(under + i, n), w.lo0, w.hi0));
    storeFirst(dst + i + 16, n - 16,
               blendPixels(f1, loadFirst(under + i + 16, n - 16), w.lo1, w.hi1));
  }
}

SSS_REALIGN SSS_TARGET_AVX512 void mixRow(uint32_t* dst, const uint32_t* under,
                                          const uint32_t* over, const uint8_t* weights,
                                          int count) {
  for (int i = 0; i < count; i += 32) {
    const int n = count - i;
    uint8_t last[32] = {};  // the weights at the end of the row, padded
    if (n < 32) std::memcpy(last, weights + i, static_cast<size_t>(n));
    const uint8_t* block = n < 32 ? last : weights + i;
    const __m512i first =
        _mm512_cvtepu8_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block)));
    const __m512i second =
        _mm512_cvtepu8_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16)));
    const Weights w = weightPairs(_mm512_or_si512(first, _mm512_slli_epi32(second, 16)));
    storeFirst(dst + i, n,
               blendPixels(loadFirst(over + i, n), loadFirst(under + i, n), w.lo0, w.hi0));
    storeFirst(dst + i + 16, n - 16,
               blendPixels(loadFirst(over + i + 16, n - 16), loadFirst(under + i + 16, n - 16),
                           w.lo1, w.hi1));
  }
}

// (sum + 32) >> 6 for 16-bit sums of channels weighed out of 64.
SSS_TARGET_AVX512 inline __m512i rounded(__m512i sums) {
  return _mm512_srli_epi16(_mm512_add_epi16(sums, _mm512_set1_epi16(kWeightOne / 2)), 6);
}

// Sixteen taps mixed from their pixel pairs: `lo` holds, in 128-bit lane k, the channels of
// taps 4k and 4k + 1 with each channel of x0 beside that of x0 + 1, and `hi` those of taps
// 4k + 2 and 4k + 3, so the byte pack puts the taps back in order. `weights` holds tap j's
// weight bytes in 32-bit lane j.
SSS_TARGET_AVX512 inline __m512i mixTaps(__m512i lo, __m512i hi, __m512i weights) {
  return _mm512_packus_epi16(
      rounded(_mm512_maddubs_epi16(lo, _mm512_unpacklo_epi32(weights, weights))),
      rounded(_mm512_maddubs_epi16(hi, _mm512_unpackhi_epi32(weights, weights))));
}

// Pixels x0 and x0 + 1 of taps a and b side by side.
SSS_TARGET_AVX512 inline __m128i pairs(const uint32_t* src, int a, int b) {
  const __m128i pa = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + a));
  return _mm_castpd_si128(
      _mm_loadh_pd(_mm_castsi128_pd(pa), reinterpret_cast<const double*>(src + b)));
}

// The pairs of taps (first, first + 1), (first + 4, first + 5), ... in the four 128-bit lanes,
// each channel of x0 beside that of x0 + 1.
SSS_TARGET_AVX512 inline __m512i loadPairs(const uint32_t* src, const ColumnTap* taps,
                                           int first) {
  const __m512i byChannel = _mm512_broadcast_i32x4(
      _mm_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15));
  const ColumnTap* t = taps + first;
  __m512i v = _mm512_castsi128_si512(pairs(src, t[0].x0, t[1].x0));
  v = _mm512_inserti32x4(v, pairs(src, t[4].x0, t[5].x0), 1);
  v = _mm512_inserti32x4(v, pairs(src, t[8].x0, t[9].x0), 2);
  v = _mm512_inserti32x4(v, pairs(src, t[12].x0, t[13].x0), 3);
  return _mm512_shuffle_epi8(v, byChannel);
}

// Sixteen columns at a time. Pixels x0 and x0 + 1 of each tap are taken from a window of 32
// source pixels where the block's taps fit in one (scales down to about a half), else loaded a
// pair at a time.
SSS_REALIGN SSS_TARGET_AVX512 void filterColumns(uint32_t* dst, const uint32_t* src,
                                                 const ColumnTap* taps, int count) {
  const __m512i evens =
      _mm512_setr_epi32(0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30);
  const __m512i odds = _mm512_add_epi32(evens, _mm512_set1_epi32(1));
  if (count <= 0) return;
  const int readable = taps[count - 1].x0 + 2;  // the taps read src[0, readable)
  for (int i = 0; i < count; i += 16) {
    const int n = count - i;
    const __m512i t0 = loadFirst(taps + i, 2 * n);
    const __m512i t1 = loadFirst(taps + i + 8, 2 * n - 16);
    const __m512i weights = _mm512_permutex2var_epi32(t0, odds, t1);

    const int base = taps[i].x0;
    const int last = std::min(n, 16) - 1;
    const int span = taps[i + last].x0 + 2 - base;  // up to the last x0 + 1
    __m512i pixels;
    if (span <= 32) {
      // A whole window where it stays within the pixels the taps read.
      const int window = base + 32 <= readable ? 32 : span;
      const __m512i low = loadFirst(src + base, window);
      const __m512i high = loadFirst(src + base + 16, window - 16);
      const __m512i at =
          _mm512_sub_epi32(_mm512_permutex2var_epi32(t0, evens, t1), _mm512_set1_epi32(base));
      const __m512i p0 = _mm512_permutex2var_epi32(low, at, high);
      const __m512i p1 =
          _mm512_permutex2var_epi32(low, _mm512_add_epi32(at, _mm512_set1_epi32(1)), high);
      pixels = mixTaps(_mm512_unpacklo_epi8(p0, p1), _mm512_unpackhi_epi8(p0, p1), weights);
    } else {
      ColumnTap padded[16];  // a block at the end of the row repeats its last tap
      const ColumnTap* block = taps + i;
      if (n < 16) {
        for (int j = 0; j < 16; ++j) padded[j] = taps[i + std::min(j, last)];
        block = padded;
      }
      pixels = mixTaps(loadPairs(src, block, 0), loadPairs(src, block, 2), weights);
    }
    storeFirst(dst + i, n, pixels);
  }
}

SSS_REALIGN SSS_TARGET_AVX512 void mixRows(uint32_t* out, const uint32_t* upper,
                                           const uint32_t* lower, int weight, int count) {
  const __m512i weights =
      _mm512_set1_epi16(static_cast<int16_t>((kWeightOne - weight) | weight << 8));
  for (int i = 0; i < count; i += 16) {
    const __m512i u = loadFirst(upper + i, count - i);
    const __m512i l = loadFirst(lower + i, count - i);
    // Each channel of the upper row beside the lower one, in the halves the pack reorders.
    const __m512i pixels =
        _mm512_packus_epi16(rounded(_mm512_maddubs_epi16(_mm512_unpacklo_epi8(u, l), weights)),
                            rounded(_mm512_maddubs_epi16(_mm512_unpackhi_epi8(u, l), weights)));
    storeFirst(out + i, count - i, pixels);
  }
}

}  // namespace

const RowKernels* avx512Kernels() {
  static const RowKernels kernels{"avx512", blendRow, mixRow, mixRows, filterColumns};
  __builtin_cpu_init();
  const bool supported = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
  return supported ? &kernels : nullptr;
}

}  // namespace raster

#else

namespace raster {
const RowKernels* avx512Kernels() { return nullptr; }
}  // namespace raster

#endif
