#include "swf/swf_composite.h"

#include <algorithm>

namespace swf {

namespace {

constexpr unsigned mulDiv255(unsigned a, unsigned b) {
  const unsigned v = a * b + 128;
  return (v + (v >> 8)) >> 8;
}

constexpr unsigned channel(uint32_t p, int shift) { return (p >> shift) & 0xFF; }

uint32_t scaled(uint32_t p, unsigned weight) {
  return mulDiv255(channel(p, 24), weight) << 24 | mulDiv255(channel(p, 16), weight) << 16 |
         mulDiv255(channel(p, 8), weight) << 8 | mulDiv255(channel(p, 0), weight);
}

unsigned maskWeight(unsigned coverage, const uint8_t* mask, int i) {
  return mask ? mulDiv255(coverage, mask[i]) : coverage;
}

}  // namespace

uint32_t blendPixel(uint32_t dst, uint32_t src, unsigned weight) {
  if (weight == 0) return dst;
  if (weight < 255) src = scaled(src, weight);
  const unsigned sa = src >> 24;
  if (sa == 255) return src;
  if (sa == 0) return dst;
  const unsigned da = dst >> 24, keep = 255 - sa;
  if (da == 255) {
    uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
      out |= (channel(src, shift) + mulDiv255(channel(dst, shift), keep)) << shift;
    }
    return out;
  }
  // A see-through target: blend the premultiplied values, then straighten the result.
  const unsigned dw = mulDiv255(da, keep), outA = sa + dw;
  uint32_t out = outA << 24;
  for (int shift = 0; shift < 24; shift += 8) {
    const unsigned c = (channel(src, shift) * 255 + channel(dst, shift) * dw + outA / 2) / outA;
    out |= std::min(c, 255u) << shift;
  }
  return out;
}

void blendSolid(uint32_t* dst, uint32_t src, int count, unsigned coverage, const uint8_t* mask) {
  if (mask) {
    for (int i = 0; i < count; ++i) dst[i] = blendPixel(dst[i], src, maskWeight(coverage, mask, i));
    return;
  }
  if (coverage < 255) src = scaled(src, coverage);
  const unsigned keep = 255 - (src >> 24);
  if (keep == 0) {
    std::fill(dst, dst + count, src);
    return;
  }
  if (keep == 255) return;
  // An opaque target (the usual one) takes a loop the compiler can vectorise.
  if (!std::all_of(dst, dst + count, [](uint32_t d) { return d >= 0xFF000000u; })) {
    for (int i = 0; i < count; ++i) dst[i] = blendPixel(dst[i], src, 255);
    return;
  }
  const uint32_t color = src & 0xFFFFFFu;
  for (int i = 0; i < count; ++i) {
    // Red and blue together, then green: each channel times keep / 255, rounded as mulDiv255,
    // plus the premultiplied source (the sum stays within a byte).
    const uint32_t d = dst[i];
    uint32_t rb = (d & 0xFF00FFu) * keep + 0x800080u;
    rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    uint32_t g = ((d >> 8) & 0xFFu) * keep + 0x80u;
    g = ((g + (g >> 8)) >> 8) & 0xFFu;
    dst[i] = 0xFF000000u | (color + (rb | g << 8));
  }
}

void blendSpan(uint32_t* dst, const uint32_t* src, int count, unsigned coverage,
               const uint8_t* mask) {
  if (mask || coverage < 255) {
    for (int i = 0; i < count; ++i) dst[i] = blendPixel(dst[i], src[i], maskWeight(coverage, mask, i));
    return;
  }
  for (int i = 0; i < count; ++i) dst[i] = src[i] >= 0xFF000000u ? src[i] : blendPixel(dst[i], src[i], 255);
}

}  // namespace swf
