#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "canvas_fixture.h"
#include "swf/swf_composite.h"
#include "swf/swf_paint.h"

namespace {

using namespace swf_test;
using swf::FillStyle;
using swf::Gradient;

constexpr swf::Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};
constexpr swf::Rgba kWhite{255, 255, 255, 255}, kBlackRgba{0, 0, 0, 255};

FillStyle gradientFill(FillStyle::Kind kind, swf::Rgba from, swf::Rgba to, const swf::Matrix& square) {
  FillStyle fill;
  fill.kind = kind;
  fill.gradient.stops = {{0, from}, {255, to}};
  fill.matrix = square;
  return fill;
}

// The gradient square (-16384..16384 twips) laid over `pixels` x `pixels` pixels from the origin.
swf::Matrix squareOver(int pixels) {
  const double scale = pixels * 20.0 / 32768;
  return {scale, 0, 0, scale, pixels * 10.0, pixels * 10.0};
}

// A linear gradient from red at the left side of the square to blue at its right: each pixel
// takes the ramp entry of where its centre lies.
TEST(Paint, LinearGradientRunsFromItsFirstToItsLastStop) {
  const Bitmap32 picture = render(filled(rectangle(0, 0, 1280, 160), gradientFill(FillStyle::Kind::Linear, kRed, kBlue, squareOver(64))), 64, 8);
  for (int x = 0; x < 64; ++x) {
    const int index = static_cast<int>((x + 0.5) / 64 * 255 + 0.5);
    ASSERT_NEAR(red(picture.at(x, 3)), 255 - index, 1) << x;
    ASSERT_NEAR(blue(picture.at(x, 3)), index, 1) << x;
  }
  EXPECT_GE(red(picture.at(0, 0)), 250);
  EXPECT_GE(blue(picture.at(63, 0)), 250);
}

// Drawn half a pixel down and right, the square's centre and quarter points fall on pixel centres.
TEST(Paint, RadialGradientsCentreAndFocus) {
  const swf::Matrix onCentres = twipsToPixels(1, 0.5, 0.5);
  const swf::Shape radial = filled(rectangle(-20, -20, 1300, 1300), gradientFill(FillStyle::Kind::Radial, kRed, kBlue, squareOver(64)));
  const Bitmap32 picture = render(radial, 64, 64, onCentres);
  EXPECT_EQ(picture.at(32, 32), 0xFFFF0000u);  // the centre: the first stop
  EXPECT_EQ(picture.at(0, 0), 0xFF0000FFu);    // outside the circle: the last stop, padded
  EXPECT_EQ(picture.at(48, 32), 0xFF7F0080u);  // half the radius: halfway along the ramp
  EXPECT_EQ(picture.at(32, 16), 0xFF7F0080u);

  swf::FillStyle focal = gradientFill(FillStyle::Kind::FocalRadial, kRed, kBlue, squareOver(64));
  focal.gradient.focalPoint = 0.5;  // at pixel 48 of the middle row
  const Bitmap32 focused = render(filled(rectangle(-20, -20, 1300, 1300), focal), 64, 64, onCentres);
  EXPECT_EQ(focused.at(48, 32), 0xFFFF0000u);
  // The circle on the far side; 31 / 32 of the radius on the near side is 0.9375 of the way.
  EXPECT_EQ(focused.at(0, 32), 0xFF0000FFu);
  EXPECT_EQ(blue(focused.at(63, 32)), 239);
  // Halfway from the focus to the circle, on either side: halfway along the ramp.
  EXPECT_EQ(focused.at(56, 32), 0xFF7F0080u);
  EXPECT_EQ(focused.at(24, 32), 0xFF7F0080u);
  // Straight up from the focus the circle is at y = 32 - 32 * sqrt(0.75), about 4.3.
  EXPECT_NEAR(red(focused.at(48, 18)), 128, 3);
}

TEST(Paint, SpreadModesFoldTheParameterIntoTheRamp) {
  struct Case { double t; Gradient::Spread spread; int index; };
  const Case cases[] = {
      {-0.5, Gradient::Spread::Pad, 0},       {1.5, Gradient::Spread::Pad, 255},
      {0.5, Gradient::Spread::Pad, 128},      {1.25, Gradient::Spread::Repeat, 64},
      {-0.25, Gradient::Spread::Repeat, 191}, {1.25, Gradient::Spread::Reflect, 191},
      {-0.25, Gradient::Spread::Reflect, 64}, {2.25, Gradient::Spread::Reflect, 64},
      {NAN, Gradient::Spread::Reflect, 0},    {INFINITY, Gradient::Spread::Repeat, 255},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(swf::rampIndex(c.t, c.spread), c.index) << c.t << " spread " << int(c.spread);
  }
}

TEST(Paint, RampInterpolatesInSrgbOrLinearLightBetweenSortedStops) {
  Gradient g;
  g.stops = {{255, kWhite}, {0, kBlackRgba}};  // out of order: sorted by ratio
  const swf::ColorTable identity{swf::ColorTransform{}};
  const auto normal = swf::gradientRamp(g, identity);
  g.interpolation = Gradient::Interpolation::Linear;
  const auto linear = swf::gradientRamp(g, identity);
  EXPECT_EQ(normal[0], 0xFF000000u);
  EXPECT_EQ(normal[255], 0xFFFFFFFFu);
  EXPECT_NEAR(red(normal[128]), 128, 1);
  EXPECT_NEAR(red(linear[128]), 188, 1);  // half the light is about 73 % in sRGB
  // Three stops: the middle one is met exactly, the ends hold the outer colours.
  g.stops = {{64, kRed}, {128, kGreen}, {192, kBlue}};
  g.interpolation = Gradient::Interpolation::Normal;
  const auto three = swf::gradientRamp(g, identity);
  EXPECT_EQ(three[10], 0xFFFF0000u);
  EXPECT_EQ(three[128], 0xFF00FF00u);
  EXPECT_EQ(three[250], 0xFF0000FFu);
  // A see-through stop ends up premultiplied.
  g.stops = {{0, {200, 100, 0, 128}}};
  EXPECT_EQ(swf::gradientRamp(g, identity)[77], 0x80643200u);
}

// A 2 x 2 bitmap (red, green / blue, white) at 5 pixels per bitmap pixel, over a 20 x 20 area.
struct BitmapCase {
  bool repeat, smooth;
};

TEST(Paint, BitmapFillsTileOrClampAndSmoothOrNot) {
  Bitmap32 checker(2, 2);
  checker.at(0, 0) = 0xFFFF0000u;
  checker.at(1, 0) = 0xFF00FF00u;
  checker.at(0, 1) = 0xFF0000FFu;
  checker.at(1, 1) = 0xFFFFFFFFu;
  const swf::BitmapLookup lookup = [&](uint16_t id) { return id == 9 ? &checker : nullptr; };
  const auto fillWith = [](bool repeat, bool smooth, uint16_t id = 9) {
    FillStyle fill;
    fill.kind = FillStyle::Kind::Bitmap;
    fill.bitmapId = id;
    fill.matrix = {100, 0, 0, 100, 0, 0};  // one bitmap pixel = 100 twips = 5 pixels
    fill.repeat = repeat;
    fill.smooth = smooth;
    return filled(rectangle(0, 0, 400, 400), fill);
  };
  const auto texel = [&](int u, int v) { return checker.at(u, v); };
  for (const bool repeat : {true, false}) {
    SCOPED_TRACE(repeat ? "repeating" : "clipped");
    const Bitmap32 nearest = render(fillWith(repeat, false), 20, 20, twipsToPixels(), {}, lookup);
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 20; ++x) {
        const int u = x / 5, v = y / 5;
        const uint32_t expected = repeat ? texel(u % 2, v % 2) : texel(std::min(u, 1), std::min(v, 1));
        ASSERT_EQ(nearest.at(x, y), expected) << x << "," << y;
      }
    }
    const Bitmap32 smooth = render(fillWith(repeat, true), 20, 20, twipsToPixels(), {}, lookup);
    EXPECT_EQ(smooth.at(2, 2), texel(0, 0));  // a bitmap pixel's centre: its own colour
    EXPECT_EQ(smooth.at(7, 2), texel(1, 0));
    const uint32_t between = smooth.at(5, 2);  // between red and green
    EXPECT_GT(red(between), 60);
    EXPECT_GT(green(between), 60);
    // Past the bitmap: the tile starts again (red mixed in) or the edge pixel stays (pure green).
    EXPECT_EQ(red(smooth.at(10, 2)) > 0, repeat);
  }
  EXPECT_EQ(render(fillWith(true, true, 4), 20, 20, twipsToPixels(), {}, lookup).at(5, 5), kBlack);
}

// The colour transform applies to solid colours, gradient stops and bitmap pixels alike, with
// every channel clamped, and the result is blended by its alpha.
TEST(Paint, ColorTransformAppliesToEveryPaint) {
  swf::ColorTransform t;
  t.multR = 0.5;
  t.addG = 100;
  t.addB = -300;
  t.multA = 0.5;
  const swf::Rgba base{200, 200, 50, 255};
  // (100, 255, 0) at alpha 128 over black.
  const uint32_t expected = 0xFF000000u | 50u << 16 | 128u << 8;
  const auto near = [](uint32_t got, uint32_t want) {
    for (int shift = 0; shift < 32; shift += 8) {
      if (std::abs(int((got >> shift) & 0xFF) - int((want >> shift) & 0xFF)) > 1) return false;
    }
    return true;
  };
  const swf::Shape solid = filled(rectangle(0, 0, 80, 80), solidFill(base));
  EXPECT_PRED2(near, render(solid, 4, 4, twipsToPixels(), t).at(1, 1), expected);
  const swf::Shape ramp = filled(rectangle(0, 0, 80, 80), gradientFill(FillStyle::Kind::Linear, base, base, squareOver(4)));
  EXPECT_PRED2(near, render(ramp, 4, 4, twipsToPixels(), t).at(1, 1), expected);
  Bitmap32 one(1, 1, 0xFFC8C832u);
  FillStyle bitmap;
  bitmap.kind = FillStyle::Kind::Bitmap;
  bitmap.bitmapId = 1;
  bitmap.matrix = {20, 0, 0, 20, 0, 0};
  const swf::BitmapLookup lookup = [&](uint16_t) { return &one; };
  EXPECT_PRED2(near, render(filled(rectangle(0, 0, 80, 80), bitmap), 4, 4, twipsToPixels(), t, lookup).at(1, 1), expected);
  // Alpha made 0 paints nothing at all.
  t.multA = 0;
  EXPECT_EQ(render(solid, 4, 4, twipsToPixels(), t).at(1, 1), kBlack);
}

TEST(Paint, SourceOverOntoOpaqueAndSeeThroughPixels) {
  struct Case { uint32_t dst, src; unsigned weight; uint32_t expected; };
  const Case cases[] = {
      {0xFF0000FFu, 0xFFFF0000u, 255, 0xFFFF0000u},  // opaque source replaces
      {0xFF0000FFu, 0xFFFF0000u, 0, 0xFF0000FFu},    // no coverage keeps
      {0xFF0000FFu, 0xFFFF0000u, 128, 0xFF80007Fu},  // half coverage mixes
      {0xFF000000u, 0x80800000u, 255, 0xFF800000u},  // half-transparent red over black
      {0x00000000u, 0x80800000u, 255, 0x80FF0000u},  // over nothing: straight colour kept
      {0x80FF0000u, 0x80008000u, 255, 0xC055AA00u},  // two halves: 3/4 alpha, colour in proportion
  };
  for (const Case& c : cases) {
    const uint32_t got = swf::blendPixel(c.dst, c.src, c.weight);
    for (int shift = 0; shift < 32; shift += 8) {
      EXPECT_NEAR((got >> shift) & 0xFF, (c.expected >> shift) & 0xFF, 1)
          << std::hex << c.dst << " " << c.src << " " << std::dec << c.weight << " shift " << shift;
    }
  }
}

// The run blenders work several pixels at a time where they can: every pixel of a run, its
// tail included, must come out as the one-pixel blend gives it, on opaque and see-through rows.
TEST(Paint, RunsBlendEveryPixelAsTheOnePixelBlendDoes) {
  const uint32_t sources[] = {0xFFFF0000u, 0x80402010u, 0x01010000u, 0xA0A0A0A0u};
  for (const uint32_t under : {0xFF3366CCu, 0x8033C0FFu}) {
    for (const uint32_t src : sources) {
      for (const unsigned coverage : {255u, 200u, 1u}) {
        for (int count = 0; count <= 11; ++count) {
          std::vector<uint32_t> shades(count), solid(count), span(count);
          for (int i = 0; i < count; ++i) {
            shades[i] = swf::composite::scaled(src, 255 - 20 * i);  // premultiplied, varying alpha
            solid[i] = span[i] = under ^ (static_cast<uint32_t>(i) * 0x00010203u);
          }
          const std::vector<uint32_t> before = solid;
          swf::blendSolid(solid.data(), src, count, coverage, nullptr);
          swf::blendSpan(span.data(), shades.data(), count, coverage, nullptr);
          for (int i = 0; i < count; ++i) {
            ASSERT_EQ(solid[i], swf::blendPixel(before[i], src, coverage)) << std::hex << under << " " << src << std::dec << " " << coverage << " " << count << " " << i;
            ASSERT_EQ(span[i], swf::blendPixel(before[i], shades[i], coverage)) << std::hex << under << " " << src << std::dec << " " << coverage << " " << count << " " << i;
          }
        }
      }
    }
  }
}

}  // namespace
