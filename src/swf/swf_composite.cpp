#include "swf/swf_composite.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace swf {

namespace {

using namespace composite;

unsigned maskWeight(unsigned coverage, const uint8_t* mask, int i) {
  return mask ? mulDiv255(coverage, mask[i]) : coverage;
}

// Whether every pixel is opaque, in a loop the compiler can vectorise.
bool allOpaque(const uint32_t* pixels, int count) {
  uint32_t all = 0xFFFFFFFFu;
  for (int i = 0; i < count; ++i) all &= pixels[i];
  return all >= 0xFF000000u;
}

#if defined(__SSE2__)
// Four pixels at a time, in 16-bit lanes, rounded exactly as mulDiv255: the opaque target's
// alpha comes out as 255 because source alpha plus what is kept of 255 is 255.

inline __m128i div255(__m128i v) {  // v + 128 already added
  return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
}

// Premultiplied 16-bit lanes scaled by a weight in every lane.
inline __m128i scaleLanes(__m128i lanes, __m128i weight) {
  return div255(_mm_add_epi16(_mm_mullo_epi16(lanes, weight), _mm_set1_epi16(128)));
}

// Each pixel's alpha lane copied to its four lanes.
inline __m128i alphaLanes(__m128i lanes) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(lanes, 0xFF), 0xFF);
}

// Premultiplied sources over opaque targets, two pixels of each in 16-bit lanes.
inline __m128i overLanes(__m128i dst, __m128i src) {
  const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), alphaLanes(src));
  return _mm_add_epi16(src, scaleLanes(dst, keep));
}

inline __m128i load(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void store(uint32_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

int overOpaqueSolid(uint32_t* dst, uint32_t src, int count) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i s = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(src)), zero);
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128i d = load(dst + i);
    const __m128i lo = overLanes(_mm_unpacklo_epi8(d, zero), s);
    const __m128i hi = overLanes(_mm_unpackhi_epi8(d, zero), s);
    store(dst + i, _mm_packus_epi16(lo, hi));
  }
  return i;
}

int overOpaqueSpan(uint32_t* dst, const uint32_t* src, int count, unsigned coverage) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i weight = _mm_set1_epi16(static_cast<int16_t>(coverage));
  const auto source = [&](__m128i lanes) { return coverage < 255 ? scaleLanes(lanes, weight) : lanes; };
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128i d = load(dst + i), s = load(src + i);
    const __m128i lo = overLanes(_mm_unpacklo_epi8(d, zero), source(_mm_unpacklo_epi8(s, zero)));
    const __m128i hi = overLanes(_mm_unpackhi_epi8(d, zero), source(_mm_unpackhi_epi8(s, zero)));
    store(dst + i, _mm_packus_epi16(lo, hi));
  }
  return i;
}
#else
int overOpaqueSolid(uint32_t*, uint32_t, int) { return 0; }
int overOpaqueSpan(uint32_t*, const uint32_t*, int, unsigned) { return 0; }
#endif

}  // namespace

void blendSolid(uint32_t* dst, uint32_t src, int count, unsigned coverage, const uint8_t* mask) {
  if (mask) {
    for (int i = 0; i < count; ++i) dst[i] = blendPixel(dst[i], src, maskWeight(coverage, mask, i));
    return;
  }
  if (coverage < 255) src = scaled(src, coverage);
  if (src >= 0xFF000000u) {
    std::fill(dst, dst + count, src);
  } else if (src >= 0x01000000u) {
    if (allOpaque(dst, count)) {
      for (int i = overOpaqueSolid(dst, src, count); i < count; ++i) dst[i] = overOpaque(dst[i], src);
    } else {
      for (int i = 0; i < count; ++i) dst[i] = blendPixel(dst[i], src, 255);
    }
  }
}

void blendSpan(uint32_t* dst, const uint32_t* src, int count, unsigned coverage,
               const uint8_t* mask) {
  if (mask || !allOpaque(dst, count)) {
    for (int i = 0; i < count; ++i) dst[i] = blendPixel(dst[i], src[i], maskWeight(coverage, mask, i));
    return;
  }
  for (int i = overOpaqueSpan(dst, src, count, coverage); i < count; ++i) {
    dst[i] = overOpaque(dst[i], coverage < 255 ? scaled(src[i], coverage) : src[i]);
  }
}

}  // namespace swf
