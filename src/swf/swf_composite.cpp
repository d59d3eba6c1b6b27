#include "swf/swf_composite.h"

#include <algorithm>

namespace swf {

namespace {

using namespace composite;

unsigned maskWeight(unsigned coverage, const uint8_t* mask, int i) {
  return mask ? mulDiv255(coverage, mask[i]) : coverage;
}

}  // namespace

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
