/*
 * Blends one bitmap over another into a target through per-pixel weights. blendRamp first clips
 * the area to all three bitmaps. Along rows, each row gets a single weight and goes through
 * mixRowEven. Along columns, each row splits into a part where only under shows, a ramped middle
 * handled by mixRow, and another under-only part. With SSE2, four pixels are mixed at a time, and
 * mixPixel finishes any remainder.
 */
#include "trans/ramp_blend.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace trans {

namespace {

#if defined(__SSE2__)
// Four pixels of the mix; w16 holds each pixel's weight in its four 16-bit channel lanes
// (pixels 0-1 in `lo`, 2-3 in `hi`).
inline __m128i mix4(__m128i under, __m128i over, __m128i lo, __m128i hi) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi16(255);
  const __m128i bias = _mm_set1_epi16(128);
  auto half = [&](__m128i u, __m128i o, __m128i w) {
    __m128i v = _mm_add_epi16(_mm_mullo_epi16(o, w), _mm_mullo_epi16(u, _mm_sub_epi16(full, w)));
    v = _mm_add_epi16(v, bias);
    // The sum o*w + u*(255-w) + 128 is at most 65153, so it fits the unsigned 16-bit lanes. Adding
    // v>>8 and then shifting right by 8 divides by 255 with rounding.
    return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
  };
  const __m128i a = half(_mm_unpacklo_epi8(under, zero), _mm_unpacklo_epi8(over, zero), lo);
  const __m128i b = half(_mm_unpackhi_epi8(under, zero), _mm_unpackhi_epi8(over, zero), hi);
  // Every lane is already in 0..255, so packing back to bytes loses nothing.
  return _mm_packus_epi16(a, b);
}

inline __m128i load(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void store(uint32_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
#endif

void mixRow(uint32_t* out, const uint32_t* under, const uint32_t* over, const uint8_t* weights,
            int count) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  for (; i + 4 <= count; i += 4) {
    int32_t four;
    // memcpy loads four weight bytes without assuming alignment. The two unpacks turn w0 w1 w2 w3
    // into each weight repeated in its pixel's four channel bytes.
    std::memcpy(&four, weights + i, 4);
    __m128i w = _mm_cvtsi32_si128(four);
    w = _mm_unpacklo_epi8(w, w);
    w = _mm_unpacklo_epi16(w, w);  // each weight byte four times
    store(out + i, mix4(load(under + i), load(over + i), _mm_unpacklo_epi8(w, zero),
                        _mm_unpackhi_epi8(w, zero)));
  }
#endif
  for (; i < count; ++i) out[i] = mixPixel(under[i], over[i], weights[i]);
}

void mixRowEven(uint32_t* out, const uint32_t* under, const uint32_t* over, uint8_t weight,
                int count) {
  if (count <= 0) return;
  // Weights 0 and 255 show only under or only over, so the row is copied exactly with no rounding
  // step.
  if (weight == 0 || weight == 255) {
    std::memmove(out, weight ? over : under, sizeof(uint32_t) * count);
    return;
  }
  int i = 0;
#if defined(__SSE2__)
  const __m128i w = _mm_set1_epi16(weight);
  for (; i + 4 <= count; i += 4) store(out + i, mix4(load(under + i), load(over + i), w, w));
#endif
  for (; i < count; ++i) out[i] = mixPixel(under[i], over[i], weight);
}

Rect clipToAll(const Rect& area, const Bitmap32& to, const Bitmap32& over, const Bitmap32& under) {
  return intersection(intersection(intersection(area, to.bounds()), over.bounds()),
                      under.bounds());
}

}  // namespace

void blendRamp(Bitmap32& to, const Rect& area, const Bitmap32& over, const Bitmap32& under,
               RampAxis axis, int origin, std::span<const uint8_t> ramp) {
  const Rect r = clipToAll(area, to, over, under);
  if (r.isEmpty()) return;
  const int rampEnd = origin + static_cast<int>(ramp.size());
  if (axis == RampAxis::Rows) {
    for (int y = r.top; y < r.bottom; ++y) {
      // Rows outside [origin, rampEnd) get weight 0, so they show only under. With origin 10 and a
      // ramp of 5, rows 10 to 14 use ramp[0] to ramp[4].
      const uint8_t w = y >= origin && y < rampEnd ? ramp[y - origin] : 0;
      mixRowEven(to.row(y) + r.left, under.row(y) + r.left, over.row(y) + r.left, w, r.width());
    }
    return;
  }
  // Columns: the ramp covers [inLeft, inRight); left and right of it only `under` shows.
  const int inLeft = std::clamp(origin, r.left, r.right);
  // For example, r spanning 0 to 50 with origin -5 and a ramp of 20 gives inLeft 0 and inRight 15,
  // so mixRow starts at ramp[5].
  const int inRight = std::clamp(rampEnd, inLeft, r.right);
  for (int y = r.top; y < r.bottom; ++y) {
    uint32_t* out = to.row(y);
    const uint32_t* low = under.row(y);
    const uint32_t* high = over.row(y);
    // When a side part has zero width, mixRowEven gets a count of 0 and returns at once.
    mixRowEven(out + r.left, low + r.left, high + r.left, 0, inLeft - r.left);
    if (inRight > inLeft)
      mixRow(out + inLeft, low + inLeft, high + inLeft, ramp.data() + (inLeft - origin),
             inRight - inLeft);
    mixRowEven(out + inRight, low + inRight, high + inRight, 0, r.right - inRight);
  }
}

}  // namespace trans
