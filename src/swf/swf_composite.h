#pragma once

#include <cstdint>

// Source-over of premultiplied paint colours onto the canvas's straight-alpha 0xAARRGGBB
// pixels, each source pixel weighted by its coverage (0..255) and, inside a clip, by the mask.

namespace swf {

uint32_t blendPixel(uint32_t dst, uint32_t src, unsigned weight);

// `mask` may be null (no clip); otherwise it holds `count` weights.
void blendSolid(uint32_t* dst, uint32_t src, int count, unsigned coverage, const uint8_t* mask);
void blendSpan(uint32_t* dst, const uint32_t* src, int count, unsigned coverage,
               const uint8_t* mask);

}  // namespace swf
