#pragma once

#include <cstdint>

// Windows colour values (0x00BBGGRR) as they come from packages and settings, and their
// opaque 32-bit bitmap form (0xFFRRGGBB).
using WinColor = uint32_t;

// "No colour": converts to opaque white.
constexpr WinColor clNone = 0x1FFFFFFF;

constexpr uint8_t redOf(WinColor c) { return c & 0xFF; }
constexpr uint8_t greenOf(WinColor c) { return (c >> 8) & 0xFF; }
constexpr uint8_t blueOf(WinColor c) { return (c >> 16) & 0xFF; }

constexpr WinColor rgb(uint8_t r, uint8_t g, uint8_t b) {
  return r | (static_cast<uint32_t>(g) << 8) | (static_cast<uint32_t>(b) << 16);
}

// System colours (high byte 0x80 or 0xFF) must be resolved by the platform before this.
constexpr uint32_t toArgb(WinColor c) {
  if (c == clNone) return 0xFFFFFFFF;
  return 0xFF000000u | (static_cast<uint32_t>(redOf(c)) << 16) |
         (static_cast<uint32_t>(greenOf(c)) << 8) | blueOf(c);
}

constexpr uint32_t argb(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
  return (static_cast<uint32_t>(a) << 24) | (static_cast<uint32_t>(r) << 16) |
         (static_cast<uint32_t>(g) << 8) | b;
}
