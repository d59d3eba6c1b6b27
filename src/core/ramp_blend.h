#pragma once

#include <cstdint>
#include <span>

#include "core/bitmap32.h"
#include "core/rect.h"

// The direction in which a ramp's weights change.
enum class RampAxis { Columns, Rows };

// Mixes two pictures into a third, pixel by pixel at the same places, with a weight that
// changes along one axis: at distance d from `origin` (x for Columns, y for Rows) `over` weighs
// ramp[d] / 255 and `under` the rest, in every channel, alpha included; the weight is 0 where
// d falls outside the ramp. For an opaque `over` this is `over` blended onto `under` with
// master alpha ramp[d]. Clipped to all three bitmaps.
void blendRamp(Bitmap32& to, const Rect& area, const Bitmap32& over, const Bitmap32& under,
               RampAxis axis, int origin, std::span<const uint8_t> ramp);

// a * over + (255 - a) * under, divided by 255 and rounded, channel by channel.
constexpr uint32_t mixPixel(uint32_t under, uint32_t over, uint32_t a) {
  // Two channels at a time in 16-bit lanes; (x + 128 + (x + 128) / 256) / 256 rounds x / 255.
  const uint32_t b = 255 - a;
  uint32_t rb = (over & 0xFF00FFu) * a + (under & 0xFF00FFu) * b + 0x800080u;
  uint32_t ag = ((over >> 8) & 0xFF00FFu) * a + ((under >> 8) & 0xFF00FFu) * b + 0x800080u;
  rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
  ag = (ag + ((ag >> 8) & 0xFF00FFu)) & 0xFF00FF00u;
  return rb | ag;
}
