#pragma once

#include <algorithm>
#include <cstdint>

// Source-over of premultiplied paint colours onto the canvas's straight-alpha 0xAARRGGBB
// pixels, each source pixel weighted by its coverage (0..255) and, inside a clip, by the mask.

namespace swf {

namespace composite {

constexpr unsigned mulDiv255(unsigned a, unsigned b) {
  const unsigned v = a * b + 128;
  return (v + (v >> 8)) >> 8;
}

constexpr unsigned channel(uint32_t p, int shift) { return (p >> shift) & 0xFF; }

inline uint32_t scaled(uint32_t p, unsigned weight) {
  return mulDiv255(channel(p, 24), weight) << 24 | mulDiv255(channel(p, 16), weight) << 16 |
         mulDiv255(channel(p, 8), weight) << 8 | mulDiv255(channel(p, 0), weight);
}

// Premultiplied `src` over an opaque pixel: red and blue together, then green, each channel
// times (255 - source alpha) / 255 rounded as mulDiv255, plus the source (the sum stays within
// a byte). Free of branches, so that loops of it vectorise; an opaque source comes out as is.
inline uint32_t overOpaque(uint32_t d, uint32_t src) {
  const uint32_t keep = 255 - (src >> 24);
  uint32_t rb = (d & 0xFF00FFu) * keep + 0x800080u;
  rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
  uint32_t g = ((d >> 8) & 0xFFu) * keep + 0x80u;
  g = ((g + (g >> 8)) >> 8) & 0xFFu;
  return 0xFF000000u | ((src & 0xFFFFFFu) + (rb | g << 8));
}

}  // namespace composite

inline uint32_t blendPixel(uint32_t dst, uint32_t src, unsigned weight) {
  using namespace composite;
  if (weight == 0) return dst;
  if (weight < 255) src = scaled(src, weight);
  if (dst >= 0xFF000000u) return overOpaque(dst, src);
  const unsigned sa = src >> 24;
  if (sa == 255) return src;
  if (sa == 0) return dst;
  const unsigned da = dst >> 24, keep = 255 - sa;
  // A see-through target: blend the premultiplied values, then straighten the result.
  const unsigned dw = mulDiv255(da, keep), outA = sa + dw;
  uint32_t out = outA << 24;
  for (int shift = 0; shift < 24; shift += 8) {
    const unsigned c = (channel(src, shift) * 255 + channel(dst, shift) * dw + outA / 2) / outA;
    out |= std::min(c, 255u) << shift;
  }
  return out;
}

// `mask` may be null (no clip); otherwise it holds `count` weights.
void blendSolid(uint32_t* dst, uint32_t src, int count, unsigned coverage, const uint8_t* mask);
void blendSpan(uint32_t* dst, const uint32_t* src, int count, unsigned coverage,
               const uint8_t* mask);

}  // namespace swf
