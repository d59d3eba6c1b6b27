/*
 * Checks background painting on Bitmap32. PainterStyle turns a gradient number from 1 to 8 into a
 * painter style, and GradientFill paints a frame in that style from colour one to colour two.
 * DrawBackgroundPicture places a picture according to a mode number. RefreshBackground picks a
 * gradient style from a Random when asked to.
 */
#include <gtest/gtest.h>

#include "core/color.h"
#include "show/gradient.h"

using show::GradientFill;
using show::PainterStyle;

namespace {
constexpr WinColor kRed = rgb(255, 0, 0);
constexpr WinColor kBlue = rgb(0, 0, 255);
}  // namespace

// Gradient 2 maps to painter style 0; the first and last four columns are pure colours, and the
// column next to each already differs.
TEST(Gradient, HorizontalBandsOn1024Wide) {
  Bitmap32 b(1024, 8);
  GradientFill(b, PainterStyle(2), kRed, kBlue);
  for (int x : {0, 3}) EXPECT_EQ(b.at(x, 4), toArgb(kRed)) << x;
  EXPECT_NE(b.at(4, 4), toArgb(kRed));
  for (int x : {1020, 1023}) EXPECT_EQ(b.at(x, 4), toArgb(kBlue)) << x;
  EXPECT_NE(b.at(1019, 4), toArgb(kBlue));
}

// Of 768 rows, the top and bottom rows hold colour one and the two middle rows, 383 and 384, hold
// colour two.
TEST(Gradient, MirroredVerticalMiddleRowsEndWithColourTwo) {
  Bitmap32 b(16, 768);
  GradientFill(b, PainterStyle(5), kRed, kBlue);
  EXPECT_EQ(b.at(5, 0), toArgb(kRed));
  EXPECT_EQ(b.at(5, 767), toArgb(kRed));
  EXPECT_EQ(b.at(5, 383), toArgb(kBlue));
  EXPECT_EQ(b.at(5, 384), toArgb(kBlue));
}

TEST(Gradient, EqualColoursPaintOneFlatColourInEveryStyle) {
  const WinColor c = rgb(10, 200, 30);
  for (int style = 1; style <= 8; ++style) {
    // The non-zero initial fill must vanish completely, including on odd sizes such as 97 x 61.
    Bitmap32 b(97, 61, 0x12345678);
    GradientFill(b, PainterStyle(style), c, c);
    for (int y = 0; y < b.height(); ++y)
      for (int x = 0; x < b.width(); ++x) ASSERT_EQ(b.at(x, y), toArgb(c)) << style << " " << x << "," << y;
  }
}

TEST(Gradient, EveryStyleCoversTheWholeFrameStartingFromColourOne) {
  for (int style = 1; style <= 8; ++style) {
    // The frame starts all zero, so any zero pixel left behind is one the style did not paint.
    Bitmap32 b(200, 150, 0);
    GradientFill(b, PainterStyle(style), kRed, kBlue);
    for (int y = 0; y < b.height(); ++y)
      for (int x = 0; x < b.width(); ++x) ASSERT_NE(b.at(x, y), 0u) << style << " " << x << "," << y;
  }
  Bitmap32 v(8, 256);
  GradientFill(v, PainterStyle(1), kRed, kBlue);
  EXPECT_EQ(v.at(0, 0), toArgb(kRed));
  EXPECT_EQ(v.at(0, 255), toArgb(kBlue));
}

TEST(Gradient, StyleTableAndUnknownStyles) {
  // Gradient g maps to expected[g - 1]; numbers outside 1 to 8 fall back to 1.
  const int expected[] = {1, 0, 2, 3, 4, 5, 10, 12};
  for (int g = 1; g <= 8; ++g) EXPECT_EQ(PainterStyle(g), expected[g - 1]);
  EXPECT_EQ(PainterStyle(0), 1);
  EXPECT_EQ(PainterStyle(9), 1);
  Bitmap32 b(4, 4, 0x11223344);
  GradientFill(b, 7, kRed, kBlue);  // not a painter style: nothing painted
  EXPECT_EQ(b.at(2, 2), 0x11223344u);
}

#include "show/background.h"

// Tiles start every 100 pixels from the top-left: 1024 / 100 rounded up gives 11 columns and 768 /
// 100 gives 8 rows, and the clipped last tile leaves plain green at the far corner.
TEST(Background, TilingA100PictureOn1024x768Draws11ColumnsAnd8Rows) {
  Bitmap32 canvas(1024, 768, 0xFF000000u);
  Bitmap32 tile(100, 100, 0xFF00FF00u);
  tile.at(0, 0) = 0xFFFF0000u;  // marks each tile's corner
  show::DrawBackgroundPicture(canvas, 0, tile);
  int corners = 0;
  for (int y = 0; y < 768; ++y)
    for (int x = 0; x < 1024; ++x) corners += canvas.at(x, y) == 0xFFFF0000u;
  EXPECT_EQ(corners, 11 * 8);
  EXPECT_EQ(canvas.at(1023, 767), 0xFF00FF00u);
}

// Mode 2 centres: the 10 x 10 picture starts at (45, 35). The 400 x 80 picture is scaled to the
// width 100, so its height becomes 20 and it covers rows 30 to 49.
TEST(Background, CentredSmallPictureAtOwnSizeLargeOneFitted) {
  Bitmap32 canvas(100, 80, 0xFF000000u);
  show::DrawBackgroundPicture(canvas, 2, Bitmap32(10, 10, 0xFFFFFFFFu));
  EXPECT_EQ(canvas.at(45, 35), 0xFFFFFFFFu);
  EXPECT_EQ(canvas.at(44, 35), 0xFF000000u);
  Bitmap32 wide(100, 80, 0xFF000000u);
  show::DrawBackgroundPicture(wide, 2, Bitmap32(400, 80, 0xFFFFFFFFu));  // fitted: 100 x 20
  EXPECT_EQ(wide.at(50, 40), 0xFFFFFFFFu);
  EXPECT_EQ(wide.at(50, 10), 0xFF000000u);
}

TEST(Background, RandomGradientYieldsEveryStyleAndRefreshKeepsFixedSettings) {
  // A fixed seed makes the 200 random picks repeatable; seen[0] stays unused since styles run from
  // 1.
  Random random(9);
  bool seen[9] = {};
  show::BackgroundSettings s;
  s.randomGradient = s.repaintBackground = true;
  Bitmap32 b(8, 8);
  for (int i = 0; i < 200; ++i) {
    show::RefreshBackground(b, s, random, nullptr);
    ASSERT_GE(s.gradientStyle, 1);
    ASSERT_LE(s.gradientStyle, 8);
    seen[s.gradientStyle] = true;
  }
  for (int g = 1; g <= 8; ++g) EXPECT_TRUE(seen[g]) << g;
  // With neither random nor repaint set, the refresh keeps the stored style.
  show::BackgroundSettings fixed;
  fixed.gradientStyle = 3;
  show::RefreshBackground(b, fixed, random, nullptr);  // no repaint asked for
  EXPECT_EQ(fixed.gradientStyle, 3);
}
