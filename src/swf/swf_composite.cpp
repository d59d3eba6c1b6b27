#include "swf/swf_composite.h"

#include <algorithm>

namespace swf {

namespace {

using namespace composite;

unsigned maskWeight(unsigned coverage, const uint8_t* mask, int i) {
  return mask ? mulDiv255(coverage, mask[i]) : coverage;
}

}  // namespace

namespace {

// Whether every pixel is opaque, in a loop the compiler can vectorise.
bool allOpaque(const uint32_t* pixels, int count) {
  uint32_t all = 0xFFFFFFFFu;
  for (int i = 0; i < count; ++i) all &= pixels[i];
  return all >= 0xFF000000u;
}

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
      for (int i = 0; i < count; ++i) dst[i] = overOpaque(dst[i], src);
    } else {
      for (int i = 0; i < count; ++i) dst[i] = blendPixel(dst[i], src, 255);
    }
  }
}

void blendSpan(uint32_t* dst, const uint32_t* src, int count, unsigned coverage,
               const uint8_t* mask) {
  if (mask || !allOpaque(dst, count)) {
    for (int i = 0; i < count; ++i) dst[i] = blendPixel(dst[i], src[i], maskWeight(coverage, mask, i));
  } else if (coverage < 255) {
    for (int i = 0; i < count; ++i) dst[i] = overOpaque(dst[i], scaled(src[i], coverage));
  } else {
    for (int i = 0; i < count; ++i) dst[i] = overOpaque(dst[i], src[i]);
  }
}

}  // namespace swf
