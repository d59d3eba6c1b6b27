/*
 * Tests the raster routines of core/draw.h against pixel-by-pixel expectations: same-size and
 * stretched copyRect, interpolating drawScaled, blendOver and blendInto weights and clipping,
 * fillRect and setAlpha. Source and destination bitmaps come from numbered, whose pixels each
 * encode their own position, or from noise, a seeded pseudo-random sequence, so a pixel that is
 * misplaced or mixed wrongly changes the comparison. The parameterized Kernels suite runs each
 * non-null SIMD kernel set on the same inputs as raster::scalarKernels() and demands identical
 * output. When no set is available, the suite simply has no instances.
 */
#include "core/draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

#include "core/draw_kernels.h"

namespace {

// Every pixel different, so a pixel that lands in the wrong place shows.
Bitmap32 numbered(int width, int height, uint32_t base = 0xFF000000u) {
  Bitmap32 b(width, height);
  for (int y = 0; y < height; ++y) {
    // x fills the low 12 bits and y the bits above, so pixels differ while the width stays below
    // 4096; for example (3, 2) with the default base gives 0xFF002003, which is opaque.
    for (int x = 0; x < width; ++x) b.at(x, y) = base | static_cast<uint32_t>(y << 12 | x);
  }
  return b;
}

// Alpha goes in the top byte and the same value in each of the three lower channels; grey(128) is
// 0xFF808080.
uint32_t grey(unsigned v, unsigned alpha = 255) { return alpha << 24 | v << 16 | v << 8 | v; }
// Index 0 is the lowest byte and index 3 the alpha byte.
unsigned channel(uint32_t pixel, int index) { return (pixel >> (8 * index)) & 0xFF; }

// The copy a same-size copyRect must make: every destination pixel of `dst` whose source pixel
// exists, computed pixel by pixel.
Bitmap32 referenceCopy(Bitmap32 to, const Rect& dst, const Bitmap32& from, const Rect& src) {
  for (int y = 0; y < to.height(); ++y) {
    for (int x = 0; x < to.width(); ++x) {
      if (x < dst.left || x >= dst.right || y < dst.top || y >= dst.bottom) continue;
      // 64-bit arithmetic, because with INT_MIN and INT_MAX rectangles x - dst.left does not fit
      // in an int; x = 0 with dst.left = INT_MIN gives 2^31.
      const int64_t sx = int64_t{x} - dst.left + src.left;
      const int64_t sy = int64_t{y} - dst.top + src.top;
      // A destination pixel whose source position lies outside `from` keeps its old value.
      if (sx >= 0 && sx < from.width() && sy >= 0 && sy < from.height()) {
        to.at(x, y) = from.at(static_cast<int>(sx), static_cast<int>(sy));
      }
    }
  }
  return to;
}

TEST(CopyRect, SameSizeCopiesAndClipsToBothBitmaps) {
  const Bitmap32 from = numbered(13, 9);
  struct Case { Rect dst, src; };
  // The last two cases push coordinates to the int limits; the second of them lies wholly left of
  // the destination, so nothing may be written.
  const Case cases[] = {
      {{2, 3, 7, 8}, {4, 1, 9, 6}},          // inside both
      {{-3, -2, 5, 4}, {0, 0, 8, 6}},        // destination hangs off the top left
      {{8, 5, 20, 12}, {1, 1, 13, 8}},       // destination hangs off the bottom right
      {{0, 0, 10, 10}, {-4, -6, 6, 4}},      // source hangs off the top left
      {{1, 1, 9, 9}, {10, 5, 18, 13}},       // source hangs off the bottom right
      {{0, 0, 10, 10}, {50, 50, 60, 60}},    // source entirely outside
      {{5, 5, 1, 1}, {5, 5, 1, 1}},          // inverted: nothing
      {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}},
      {{INT_MIN + 5, 0, INT_MIN + 10, 5}, {0, 0, 5, 5}},
  };
  for (const Case& c : cases) {
    // The alpha base 0x7F differs from the source's 0xFF, so an untouched pixel never matches a
    // copied one by chance.
    Bitmap32 to = numbered(11, 10, 0x7F000000u);
    // The expectation is built before copyRect runs, from an untouched copy of `to`.
    const Bitmap32 expected = referenceCopy(to, c.dst, from, c.src);
    copyRect(to, c.dst, from, c.src);
    EXPECT_EQ(to, expected) << c.dst.left << "," << c.dst.top << " <- " << c.src.left << ","
                            << c.src.top;
  }
}

TEST(CopyRect, OverlappingCopyWithinOneBitmapReadsTheOriginal) {
  // Shifts in both diagonal directions and along each axis alone, so the copy must read unmodified
  // pixels whichever way source and destination overlap.
  for (Point shift : {Point{3, 2}, Point{-2, -3}, Point{0, 4}, Point{0, -4}, Point{2, 0}}) {
    Bitmap32 b = numbered(12, 12);
    // A snapshot taken before the in-place copy; the reference reads both sides from it.
    const Bitmap32 original = b;
    const Rect src{2, 2, 9, 9};
    const Rect dst{src.left + shift.x, src.top + shift.y, src.right + shift.x,
                   src.bottom + shift.y};
    copyRect(b, dst, b, src);
    EXPECT_EQ(b, referenceCopy(original, dst, original, src)) << shift.x << "," << shift.y;
  }
}

TEST(CopyRect, StretchPicksTheNearestPixel) {
  const Bitmap32 from = numbered(4, 4);
  Bitmap32 up(8, 8);
  copyRect(up, {0, 0, 8, 8}, from, {0, 0, 4, 4});
  for (int y = 0; y < 8; ++y) {
    // Doubling maps destination pixel x to source x / 2; destination 5 reads source 2.
    for (int x = 0; x < 8; ++x) EXPECT_EQ(up.at(x, y), from.at(x / 2, y / 2)) << x << "," << y;
  }
  // Halving samples under each destination pixel's centre: source pixels 1 and 3.
  Bitmap32 down(2, 2);
  copyRect(down, {0, 0, 2, 2}, from, {0, 0, 4, 4});
  EXPECT_EQ(down.at(0, 0), from.at(1, 1));
  EXPECT_EQ(down.at(1, 0), from.at(3, 1));
  EXPECT_EQ(down.at(1, 1), from.at(3, 3));
}

// Cutting a scaled draw at the bitmap's edge must not move the picture: the part that stays
// visible is the same as in an uncut draw.
void expectClippingKeepsPlace(void (*draw)(Bitmap32&, const Rect&, const Bitmap32&, const Rect&)) {
  // The 13 by 9 source area is stretched to 41 by 33, an uneven factor on both axes, so the
  // rounding in each clipped draw is exercised.
  const Bitmap32 from = numbered(17, 11);
  const Rect src{2, 1, 15, 10};
  Bitmap32 whole(60, 50);
  // The uncut draw lies fully inside `whole` and serves as the pattern for each cut draw.
  draw(whole, {0, 0, 41, 33}, from, src);
  // Each offset pushes the same 41 by 33 draw off the top, the left, or both, edges of `cut`.
  for (Point at : {Point{-7, -5}, Point{-30, 3}, Point{4, -20}}) {
    Bitmap32 cut(25, 20);
    draw(cut, {at.x, at.y, at.x + 41, at.y + 33}, from, src);
    for (int y = 0; y < cut.height(); ++y) {
      for (int x = 0; x < cut.width(); ++x) {
        // wx and wy give the position inside the uncut draw; at = (-7, -5) and x = 0 give wx = 7.
        const int wx = x - at.x, wy = y - at.y;
        const bool inside = wx >= 0 && wx < 41 && wy >= 0 && wy < 33;
        // Pixels outside the drawn rectangle are expected to read 0.
        ASSERT_EQ(cut.at(x, y), inside ? whole.at(wx, wy) : 0u) << x << "," << y;
      }
    }
  }
}

// copyRect and drawScaled share one signature, so the same check takes either one as a function
// pointer.
TEST(CopyRect, ClippedStretchKeepsItsPlace) { expectClippingKeepsPlace(copyRect); }
TEST(DrawScaled, ClippedDrawKeepsItsPlace) { expectClippingKeepsPlace(drawScaled); }

TEST(DrawScaled, OneToOneEqualsACopy) {
  const Bitmap32 from = numbered(20, 15);
  Bitmap32 scaled(20, 15), copied(20, 15);
  // Source and destination are both 11 by 10, a 1:1 scale at which the interpolated draw must
  // equal a plain copy.
  drawScaled(scaled, {3, 2, 14, 12}, from, {5, 1, 16, 11});
  copyRect(copied, {3, 2, 14, 12}, from, {5, 1, 16, 11});
  EXPECT_EQ(scaled, copied);
}

TEST(DrawScaled, UpscaledGradientInterpolates) {
  Bitmap32 from(2, 1);
  from.at(0, 0) = grey(0);
  from.at(1, 0) = grey(255);
  Bitmap32 to(4, 2);
  drawScaled(to, {0, 0, 4, 2}, from, {0, 0, 2, 1});
  // Destination centres fall on source positions -0.25, 0.25, 0.75 and 1.25.
  const unsigned expected[] = {0, 64, 191, 255};
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) {
      for (int c = 0; c < 3; ++c) EXPECT_EQ(channel(to.at(x, y), c), expected[x]) << x;
      EXPECT_EQ(channel(to.at(x, y), 3), 255u);
    }
  }
}

TEST(DrawScaled, SolidColourStaysSolidAtAnyScale) {
  const uint32_t colour = 0xFFC08040u;
  const Bitmap32 from(9, 7, colour);
  struct Case { Rect dst, src; };
  // Cases cover enlarging, shrinking, a single source pixel, a single source column, and a source
  // rectangle that reaches past `from` on every side.
  const Case cases[] = {{{0, 0, 31, 29}, {0, 0, 9, 7}},  {{0, 0, 4, 3}, {0, 0, 9, 7}},
                        {{0, 0, 30, 30}, {3, 2, 4, 3}},  {{0, 0, 17, 5}, {8, 0, 9, 7}},
                        {{0, 0, 30, 30}, {-5, -5, 20, 20}}};
  for (const Case& c : cases) {
    // The destination is sized to reach dst's far corner and filled with 0, so any pixel that is
    // no longer 0 counts as drawn.
    Bitmap32 to(c.dst.right, c.dst.bottom, 0);
    drawScaled(to, c.dst, from, c.src);
    int drawn = 0;
    for (int i = 0; i < to.width() * to.height(); ++i) {
      if (to.data()[i] == 0) continue;
      // Mixing equal colours must give that colour back exactly; rounding drift in any channel
      // fails here.
      EXPECT_EQ(to.data()[i], colour);
      ++drawn;
    }
    // Makes sure a case cannot pass by drawing nothing at all.
    EXPECT_GT(drawn, 0);
  }
}

TEST(DrawScaled, SourceOutsideTheBitmapLeavesThoseDestinationPixels) {
  const Bitmap32 from(10, 10, 0xFF112233u);
  Bitmap32 to(20, 20, 0);
  // The source rectangle's left half lies outside `from`: so does the left half of the result.
  drawScaled(to, {0, 0, 20, 20}, from, {-10, 0, 10, 10});
  EXPECT_EQ(to.at(9, 5), 0u);
  EXPECT_EQ(to.at(10, 5), 0xFF112233u);
  EXPECT_EQ(to.at(19, 19), 0xFF112233u);
}

TEST(DrawScaled, DegenerateAndHugeRectanglesAreSafe) {
  const Bitmap32 from = numbered(8, 8);
  Bitmap32 to = numbered(8, 8, 0x10000000u);
  const Bitmap32 before = to;
  // A zero-width rectangle, an inverted one and one spanning the whole int range are each used as
  // destination and as source, for both routines.
  for (Rect r : {Rect{5, 5, 5, 9}, Rect{5, 5, 1, 1}, Rect{INT_MIN, INT_MIN, INT_MAX, INT_MAX}}) {
    drawScaled(to, r, from, {0, 0, 8, 8});
    drawScaled(to, {0, 0, 8, 8}, from, r);
    copyRect(to, r, from, {0, 0, 3, 3});
    copyRect(to, {0, 0, 3, 3}, from, r);
  }
  // None of those calls may change a single pixel.
  EXPECT_EQ(to, before);
  // A default-constructed source bitmap, and below it a default-constructed destination, must
  // leave `to` as it was.
  drawScaled(to, {0, 0, 8, 8}, Bitmap32(), {0, 0, 4, 4});
  Bitmap32 empty;
  drawScaled(empty, {0, 0, 8, 8}, from, {0, 0, 4, 4});
  EXPECT_EQ(to, before);
}

TEST(DrawScaled, OntoItselfReadsTheOriginal) {
  Bitmap32 b = numbered(16, 16);
  Bitmap32 expected = b;
  const Bitmap32 original = b;
  // The expectation enlarges the centre 8 by 8 twice from a separate copy; the next call does the
  // same with one bitmap as both source and destination.
  drawScaled(expected, {0, 0, 16, 16}, original, {4, 4, 12, 12});
  drawScaled(b, {0, 0, 16, 16}, b, {4, 4, 12, 12});
  EXPECT_EQ(b, expected);
}

TEST(Blend, Div255RoundsToNearest) {
  for (unsigned v = 0; v <= 255 * 255; ++v) {
    // (2v + 255) / 510 equals floor(v / 255 + 0.5); v = 127 gives 509 / 510 = 0 and v = 128 gives
    // 511 / 510 = 1.
    ASSERT_EQ(raster::div255(v), (2 * v + 255) / 510) << v;
  }
}

TEST(Blend, WeightIsSourceAlphaTimesMasterAlpha) {
  struct Case { unsigned front, alpha, back, master, expected; };
  // The weight is alpha times master over 255, and the result is back plus (front - back) times
  // that weight; for example 100 under 200 at alpha 255 and master 128 gives 100 + 100 * 128 / 255
  // = 150.2, which rounds to 150.
  const Case cases[] = {
      {255, 255, 0, 0, 0},     {255, 255, 0, 128, 128}, {255, 255, 0, 255, 255},
      {255, 128, 0, 128, 64},  {255, 128, 0, 255, 128}, {255, 0, 0, 255, 0},
      {200, 255, 100, 128, 150}, {100, 255, 200, 128, 150}, {90, 255, 30, 255, 90},
  };
  for (const Case& c : cases) {
    // The background is opaque grey and the front is grey at the case's alpha, over three pixels.
    Bitmap32 to(3, 1, grey(c.back));
    const Bitmap32 from(3, 1, grey(c.front, c.alpha));
    blendOver(to, 0, 0, from, static_cast<uint8_t>(c.master));
    for (int i = 0; i < 3; ++i) {
      // Pixel i is checked on channel i, so blue, green and red are each checked once.
      EXPECT_EQ(channel(to.at(i, 0), i), c.expected)
          << c.front << " a" << c.alpha << " over " << c.back << " m" << c.master;
    }
  }
}

TEST(Blend, OpaqueWhereTheWeightIsFull) {
  Bitmap32 to(2, 1, 0x00000000u);
  // Over a fully transparent destination, an opaque source at full weight must come through
  // exactly, alpha included.
  blendOver(to, 0, 0, Bitmap32(2, 1, 0xFF336699u), 255);
  EXPECT_EQ(to.at(0, 0), 0xFF336699u);
}

TEST(Blend, ClipsAtEveryEdge) {
  const Bitmap32 from = numbered(6, 5);
  // Positions at the int limits make at + size overflow an int, so the clipping must not wrap
  // around.
  for (Point at : {Point{-3, -2}, Point{7, 6}, Point{-10, 0}, Point{INT_MIN, INT_MAX},
                   Point{INT_MAX, 2}}) {
    Bitmap32 to = numbered(10, 8, 0x01000000u);
    // end clamps start + size to INT_MAX in 64 bits; at.x = INT_MAX gives right = INT_MAX, an
    // empty range for the reference.
    auto end = [](int start, int size) {
      return static_cast<int>(std::min<int64_t>(int64_t{start} + size, INT_MAX));
    };
    const Bitmap32 expected =
        referenceCopy(to, {at.x, at.y, end(at.x, 6), end(at.y, 5)}, from, {0, 0, 6, 5});
    blendOver(to, at.x, at.y, from, 255);  // opaque source at full weight: a copy
    EXPECT_EQ(to, expected) << at.x << "," << at.y;
  }
}

TEST(Blend, OntoItselfReadsTheOriginal) {
  Bitmap32 b = numbered(9, 9, 0x80000000u);
  Bitmap32 expected = b;
  const Bitmap32 original = b;
  blendOver(expected, 2, 3, original, 200);
  // The bitmap is both source and destination at offset (2, 3), so the blended area overlaps the
  // pixels it reads; the result must match a blend from an untouched copy.
  blendOver(b, 2, 3, b, 200);
  EXPECT_EQ(b, expected);
}

// One pass that must equal the two it replaces, whichever picture it writes into.
TEST(BlendInto, EqualsACopyOfTheUnderPictureWithTheOtherBlendedOver) {
  // Both pictures are translucent (alpha 0x40 and 0xC0), so the alpha channel of the result is
  // tested as well.
  const Bitmap32 under = numbered(37, 6, 0x40000000u);
  const Bitmap32 over = numbered(37, 6, 0xC0000000u);
  // Masters 0 and 255 test the two ends of the weight, and 1 the smallest weight above zero.
  for (unsigned master : {0u, 1u, 128u, 255u}) {
    Bitmap32 expected = under;
    blendOver(expected, 0, 0, over, static_cast<uint8_t>(master));

    Bitmap32 third = numbered(37, 6, 0x12000000u);
    // The third picture starts with other content, which blendInto must fully replace.
    blendInto(third, under, over, static_cast<uint8_t>(master));
    EXPECT_EQ(third, expected) << "master " << master;
    Bitmap32 intoUnder = under;
    // The destination is the same bitmap as the under picture; below, the same bitmap as the over
    // picture.
    blendInto(intoUnder, intoUnder, over, static_cast<uint8_t>(master));
    EXPECT_EQ(intoUnder, expected) << "master " << master;
    Bitmap32 intoOver = over;
    blendInto(intoOver, under, intoOver, static_cast<uint8_t>(master));
    EXPECT_EQ(intoOver, expected) << "master " << master;
  }
}

TEST(BlendInto, ClipsToTheSmallestPicture) {
  const Bitmap32 under(5, 9, 0xFF000000u);
  const Bitmap32 over(8, 3, 0xFFFFFFFFu);
  Bitmap32 to(7, 7, 0x11111111u);
  // Under is 5 wide and over is 3 high, so only the 5 by 3 corner is written: opaque white over
  // black at full weight gives white, and the rest keeps 0x11111111.
  blendInto(to, under, over, 255);
  for (int y = 0; y < 7; ++y) {
    for (int x = 0; x < 7; ++x) {
      EXPECT_EQ(to.at(x, y), x < 5 && y < 3 ? 0xFFFFFFFFu : 0x11111111u) << x << "," << y;
    }
  }
}

TEST(FillRect, FillsOnlyTheClippedArea) {
  Bitmap32 b(6, 4, 0);
  // {-5, 2, 3, 100} clips to columns 0..2 and rows 2..3.
  fillRect(b, {-5, 2, 3, 100}, 0xFFFF0000u);
  fillRect(b, {4, 4, 1, 1}, 0xFF00FF00u);  // inverted: nothing
  // The right edge INT_MIN + 1 lies left of the bitmap, so nothing is filled.
  fillRect(b, {INT_MIN, INT_MIN, INT_MIN + 1, INT_MAX}, 0xFF00FF00u);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) EXPECT_EQ(b.at(x, y), x < 3 && y >= 2 ? 0xFFFF0000u : 0u);
  }
}

TEST(SetAlpha, ReplacesOnlyTheAlphaByte) {
  Bitmap32 b = numbered(5, 3);
  // numbered's opaque alpha byte becomes 0x40, while the position bits below it stay the same.
  setAlpha(b, 0x40);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) EXPECT_EQ(b.at(x, y), 0x40000000u | (y << 12 | x));
  }
}

// Each SIMD kernel set must give exactly what the scalar reference gives.
class Kernels : public testing::TestWithParam<const raster::RowKernels*> {
 protected:
  // A linear congruential sequence fills every byte, alpha included; the same seed always gives
  // the same picture, so the scalar and SIMD runs get identical inputs.
  static Bitmap32 noise(int width, int height, unsigned seed) {
    Bitmap32 b(width, height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        seed = seed * 1664525u + 1013904223u;
        b.at(x, y) = seed;
      }
    }
    return b;
  }
};

TEST_P(Kernels, BlendMatchesScalar) {
  const Bitmap32 from = noise(37, 11, 1);
  for (unsigned master : {1u, 77u, 128u, 254u, 255u}) {
    // Negative offsets push `from` past the destination's left and top edges, so clipped rows and
    // columns are compared too.
    for (Point at : {Point{0, 0}, Point{-5, 2}, Point{3, -1}}) {
      Bitmap32 expected = noise(41, 13, 2);
      Bitmap32 actual = expected;
      raster::blendOverWith(raster::scalarKernels(), expected, at.x, at.y, from,
                            static_cast<uint8_t>(master));
      raster::blendOverWith(*GetParam(), actual, at.x, at.y, from, static_cast<uint8_t>(master));
      ASSERT_EQ(actual, expected) << "master " << master << " at " << at.x << "," << at.y;
    }
  }
}

// Every alpha under every master alpha, so each pixel weight the kernels derive is checked.
TEST_P(Kernels, BlendWeightsMatchScalarForEveryAlphaAndMaster) {
  Bitmap32 from = noise(256, 1, 5);
  for (int a = 0; a < 256; ++a) {
    // Column a gets alpha a, so one row holds all 256 alphas; with masters 1 to 255 every pair is
    // tried.
    from.at(a, 0) = (from.at(a, 0) & 0x00FFFFFFu) | static_cast<uint32_t>(a) << 24;
  }
  for (unsigned master = 1; master <= 255; ++master) {
    Bitmap32 expected = noise(256, 1, 6);
    Bitmap32 actual = expected;
    raster::blendOverWith(raster::scalarKernels(), expected, 0, 0, from,
                          static_cast<uint8_t>(master));
    raster::blendOverWith(*GetParam(), actual, 0, 0, from, static_cast<uint8_t>(master));
    ASSERT_EQ(actual, expected) << "master " << master;
  }
}

// Opaque runs take a shortcut; one pixel that is not quite opaque, anywhere in a block, must
// send that block back to per-pixel weights. Row y holds such a pixel at x = y, the last rows
// are wholly opaque, and the width leaves a remainder after whole blocks.
TEST_P(Kernels, BlendMatchesScalarAcrossOpaqueAndTranslucentPixels) {
  constexpr int kWidth = 45;
  // The height is kWidth + 2: rows 45 and 46 have no x == y pixel and stay fully opaque.
  Bitmap32 from = noise(kWidth, kWidth + 2, 7);
  const uint32_t alphas[] = {0xFE000000u, 0x7F000000u, 0x00000000u, 0x80000000u};
  for (int y = 0; y < from.height(); ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // The alphas cycle through 0xFE, just short of opaque, then 0x7F, 0 and 0x80, row by row.
      const uint32_t alpha = x == y ? alphas[y % 4] : 0xFF000000u;
      from.at(x, y) = (from.at(x, y) & 0x00FFFFFFu) | alpha;
    }
  }
  for (unsigned master : {1u, 77u, 128u, 254u, 255u}) {
    Bitmap32 expected = noise(kWidth, kWidth + 2, 8);
    Bitmap32 actual = expected;
    raster::blendOverWith(raster::scalarKernels(), expected, 0, 0, from,
                          static_cast<uint8_t>(master));
    raster::blendOverWith(*GetParam(), actual, 0, 0, from, static_cast<uint8_t>(master));
    ASSERT_EQ(actual, expected) << "master " << master;
  }
}

TEST_P(Kernels, BlendIntoAThirdPictureMatchesScalar) {
  const Bitmap32 under = noise(45, 3, 9);
  const Bitmap32 over = noise(45, 3, 10);
  for (unsigned master : {1u, 128u, 255u}) {
    // The destination starts as noise, so pixels left unwritten would show up as differences too.
    Bitmap32 expected = noise(45, 3, 11);
    Bitmap32 actual = expected;
    raster::blendIntoWith(raster::scalarKernels(), expected, under, over,
                          static_cast<uint8_t>(master));
    raster::blendIntoWith(*GetParam(), actual, under, over, static_cast<uint8_t>(master));
    ASSERT_EQ(actual, expected) << "master " << master;
  }
}

// Weights of their own, whatever the alpha; written into a third row and over either input.
TEST_P(Kernels, MixRowMatchesScalar) {
  const Bitmap32 under = noise(71, 1, 12), over = noise(71, 1, 13);
  std::vector<uint8_t> weights(71);
  // i * 89 + 7, taken mod 256 by the cast, spreads the weights over the whole byte range.
  for (size_t i = 0; i < weights.size(); ++i) weights[i] = static_cast<uint8_t>(i * 89 + 7);
  // Counts below, at and past 16-pixel multiples leave partial blocks of different lengths.
  for (int count : {1, 4, 15, 16, 33, 71}) {
    Bitmap32 expected = noise(71, 1, 14);
    raster::scalarKernels().mixRow(expected.data(), under.data(), over.data(), weights.data(),
                                   count);
    Bitmap32 third = noise(71, 1, 14), intoUnder = under, intoOver = over;
    GetParam()->mixRow(third.data(), under.data(), over.data(), weights.data(), count);
    GetParam()->mixRow(intoUnder.data(), intoUnder.data(), over.data(), weights.data(), count);
    GetParam()->mixRow(intoOver.data(), under.data(), intoOver.data(), weights.data(), count);
    // third starts as the same noise as expected, so even pixels past count must match.
    ASSERT_EQ(third, expected) << count;
    // Past count the aliased rows still hold their input values, so only the first count pixels
    // are compared.
    for (int i = 0; i < count; ++i) {
      ASSERT_EQ(intoUnder.at(i, 0), expected.at(i, 0)) << count << " at " << i;
      ASSERT_EQ(intoOver.at(i, 0), expected.at(i, 0)) << count << " at " << i;
    }
  }
}

TEST_P(Kernels, ScaledDrawMatchesScalar) {
  const Bitmap32 from = noise(100, 31, 3);
  struct Case { Rect dst, src; };
  // Cases include clipping at the top left, shrinking by uneven factors, a single source column, a
  // 2 by 2 corner source, and a source partly outside `from`.
  const Case cases[] = {
      {{0, 0, 50, 40}, {0, 0, 45, 31}},   {{-3, -2, 37, 33}, {4, 3, 41, 30}},
      {{0, 0, 13, 9}, {0, 0, 45, 31}},    {{5, 5, 48, 38}, {44, 0, 45, 31}},  // one column
      {{0, 0, 50, 40}, {43, 29, 45, 31}}, {{0, 0, 50, 40}, {-9, -9, 30, 20}},
      {{2, 1, 3, 39}, {10, 10, 20, 20}},  {{0, 0, 23, 16}, {0, 0, 45, 31}},  // about half
      {{0, 0, 30, 10}, {0, 0, 100, 31}},  {{1, 0, 50, 12}, {3, 2, 97, 31}},
  };
  for (const Case& c : cases) {
    Bitmap32 expected = noise(50, 40, 4);
    Bitmap32 actual = expected;
    raster::drawScaledWith(raster::scalarKernels(), expected, c.dst, from, c.src);
    raster::drawScaledWith(*GetParam(), actual, c.dst, from, c.src);
    ASSERT_EQ(actual, expected) << c.dst.left << "," << c.dst.top << "," << c.dst.right << ","
                                << c.dst.bottom;
  }
}

// Only non-null sets are kept, so the suite runs just the sets the accessors provide.
std::vector<const raster::RowKernels*> simdKernels() {
  std::vector<const raster::RowKernels*> sets;
  for (const raster::RowKernels* k :
       {raster::sse2Kernels(), raster::avx2Kernels(), raster::avx512Kernels()}) {
    if (k) sets.push_back(k);
  }
  return sets;
}

// Each instance is named after its kernel set's name field.
INSTANTIATE_TEST_SUITE_P(Simd, Kernels, testing::ValuesIn(simdKernels()),
                         [](const auto& info) { return std::string(info.param->name); });
// Keeps googletest from failing when the list is empty and no instance exists.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Kernels);

}  // namespace
