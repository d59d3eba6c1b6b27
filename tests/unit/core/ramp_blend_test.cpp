/*
 * Tests mixPixel and blendRamp from core/ramp_blend.h. mixPixel must round each channel to nearest
 * in the integer formula of the first test. blendRamp mixes `under` toward `over` with one weight
 * per column or row, taken from a ramp table by an offset and clipped to the area and bitmaps.
 * Widths around vector block sizes check every pixel against mixPixel.
 */
#include "core/ramp_blend.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

int red(uint32_t p) { return (p >> 16) & 0xFF; }

TEST(MixPixel, RoundsEveryChannelToNearest) {
  const uint32_t pairs[][2] = {{0x00000000u, 0xFFFFFFFFu}, {0x12345678u, 0x9ABCDEF0u},
                               {0xFF00FF00u, 0x00FF00FFu}, {0x80808080u, 0x7F7F7F7Fu}};
  for (auto [under, over] : pairs)
    for (uint32_t a = 0; a <= 255; ++a) {
      const uint32_t mixed = mixPixel(under, over, a);
      for (int shift = 0; shift < 32; shift += 8) {
        const int u = (under >> shift) & 0xFF, o = (over >> shift) & 0xFF;
        // Weight a on over and 255 - a on under, rounded: u = 0, o = 255, a = 128 gives (32640 +
        // 127) / 255 = 128.
        const int expected = (o * int(a) + u * (255 - int(a)) + 127) / 255;
        ASSERT_EQ(int((mixed >> shift) & 0xFF), expected)
            << std::hex << under << " " << over << " a=" << std::dec << a;
      }
    }
}

TEST(BlendRamp, ClipsToTheBitmapsAndUsesZeroPastTheRamp) {
  Bitmap32 to(6, 2, 0xFF0000FFu);
  const Bitmap32 over(6, 2, kWhite), under(6, 2, kBlack);
  const uint8_t ramp[] = {255, 128};
  // Column x takes ramp[x - 2]: columns 2 and 3 get 255 and 128, white and mid grey; indices -2,
  // -1, 2 and 3 fall outside the two-entry ramp and weigh 0, leaving black.
  blendRamp(to, {-3, -1, 9, 5}, over, under, RampAxis::Columns, 2, ramp);
  const int expected[] = {0, 0, 255, 128, 0, 0};
  for (int x = 0; x < 6; ++x) EXPECT_EQ(red(to.at(x, 1)), expected[x]) << x;
}

Bitmap32 noise(int w, int h, uint32_t seed) {
  Bitmap32 b(w, h);
  for (int i = 0; i < w * h; ++i) b.data()[i] = seed = seed * 1664525u + 1013904223u;
  return b;
}

TEST(BlendRamp, EveryPixelIsTheMixOfItsOwnWeightAtAnyWidth) {
  // Widths around the 4-, 16- and 32-pixel blocks of the vector kernels, ramps cut by the area
  // on both sides.
  for (int w : {1, 3, 4, 5, 7, 8, 13, 16, 17, 31, 32, 33, 70}) {
    SCOPED_TRACE(w);
    const Bitmap32 over = noise(w, 3, 1), under = noise(w, 3, 2);
    std::vector<uint8_t> ramp(60);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<uint8_t>(i * 37 + 11);
    for (RampAxis axis : {RampAxis::Columns, RampAxis::Rows}) {
      Bitmap32 to(w, 3);
      blendRamp(to, {0, 0, w, 3}, over, under, axis, -1, ramp);
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < w; ++x) {
          // With offset -1, column or row x takes ramp[x + 1].
          const int d = (axis == RampAxis::Columns ? x : y) + 1;
          // Positions past the 60-entry ramp weigh 0; at width 70 that is columns 59 onward.
          const uint8_t weight = d < int(ramp.size()) ? ramp[d] : 0;
          ASSERT_EQ(to.at(x, y), mixPixel(under.at(x, y), over.at(x, y), weight))
              << x << "," << y;
        }
    }
  }
}

}  // namespace
