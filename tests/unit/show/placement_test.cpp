/*
 * Checks PictureRect, which places a w x h picture in the frame by a size code, and FitRect and
 * AnchorRect, which it builds on. From the cases: code 0 fits, 1 stretches, 2 centres at natural
 * size, 4 centres when the picture fits and fits it when it does not, 3 places it at random, and 5
 * fits it and then places it at random. A seeded Random makes the random codes repeatable.
 */
#include "show/placement.h"

#include <gtest/gtest.h>

using show::AnchorRect;
using show::FitRect;
using show::PictureRect;

TEST(Placement, SizeCodesOn1024x768) {
  struct Case { int code, w, h; Rect expected; };
  // Code 0, 800 x 400: the scale is 1024 / 800, so the height is 512 and the top is (768 - 512) /
  // 2 = 128. Code 2, 100 x 50: the left is (1024 - 100) / 2 = 462 and the top is (768 - 50) / 2 =
  // 359.
  const Case cases[] = {
      {0, 800, 400, {0, 128, 1024, 640}},
      {0, 300, 601, {321, 0, 703, 768}},  // the halves lose one pixel of an odd width
      {1, 300, 601, {0, 0, 1024, 768}},
      {2, 100, 50, {462, 359, 562, 409}},
      {2, 2048, 768, {-512, 0, 1536, 768}},  // cropped when larger
      {4, 100, 50, {462, 359, 562, 409}},    // small: same as code 2
      {4, 2048, 768, {0, 192, 1024, 576}},   // too big: fitted
      {3, 1024, 768, {0, 0, 1024, 768}},     // exactly the frame: Random(0) = 0
  };
  for (const Case& c : cases) {
    Random random(1);
    EXPECT_EQ(PictureRect(c.code, 1024, 768, c.w, c.h, random), c.expected) << c.code << " " << c.w;
  }
}

TEST(Placement, RandomPlacementsStayInTheirRange) {
  Random random(7);
  for (int i = 0; i < 200; ++i) {
    // A 100 x 50 picture at random: its left stays in [0, 924) and its top in [0, 718).
    Rect small = PictureRect(3, 1024, 768, 100, 50, random);
    EXPECT_GE(small.left, 0);
    EXPECT_LT(small.left, 924);  // never flush right
    EXPECT_LT(small.top, 718);
    // 2048 x 768 is fitted to 1024 x 384, which leaves 384 spare rows, so its top stays below
    // twice the centred 192.
    Rect large = PictureRect(5, 1024, 768, 2048, 768, random);  // fitted, then moved
    EXPECT_EQ(large.width(), 1024);
    EXPECT_GE(large.top, 0);
    EXPECT_LT(large.top, 2 * 192);
  }
}

TEST(Placement, Code5WithASmallPictureEqualsCode3) {
  Random a(11), b(11);
  EXPECT_EQ(PictureRect(5, 1024, 768, 100, 50, a), PictureRect(3, 1024, 768, 100, 50, b));
}

TEST(Placement, FitRectRoundsHalvesToEvenAndHandlesZero) {
  // A width of 768 * 300 / 601 = 383.4 gives 383, and the left is (1024 - 383) / 2 = 320.5, which
  // rounds to even, 320. A zero width fills the frame.
  EXPECT_EQ(FitRect(1024, 768, 300, 601), (Rect{320, 0, 703, 768}));
  EXPECT_EQ(FitRect(1024, 768, 0, 50), (Rect{0, 0, 1024, 768}));
  // A height of 10 / 4 = 2.5 rounds to 2, with top 4. In the next line, 14 / 4 = 3.5 rounds to 4,
  // with top 3.
  EXPECT_EQ(FitRect(10, 10, 4, 1), (Rect{0, 4, 10, 6}));  // 2.5 -> 2
  EXPECT_EQ(FitRect(14, 10, 4, 1), (Rect{0, 3, 14, 7}));  // 3.5 -> 4
}

TEST(Placement, AnchorsZeroToEight) {
  // Box 100 x 20 in 1000 x 500, margins 10 and 5.
  const Rect expected[] = {{10, 5, 110, 25},    {890, 5, 990, 25},    {460, 5, 560, 25},
                           {10, 475, 110, 495}, {890, 475, 990, 495}, {460, 475, 560, 495},
                           {460, 245, 560, 265}, {460, 245, 560, 265}, {460, 245, 560, 265}};
  // Anchor codes: 0 top left, 1 top right, 2 top centre, 3 bottom left, 4 bottom right, 5 bottom
  // centre, and 6 to 8 centre. Centred positions also shift by the margins: (1000 - 100) / 2 + 10
  // = 460 and (500 - 20) / 2 + 5 = 245.
  for (int code = 0; code <= 8; ++code)
    EXPECT_EQ(AnchorRect(code, 10, 5, 1000, 500, 100, 20), expected[code]) << code;
  // Any code past 8 gives the centre, like code 8.
  EXPECT_EQ(AnchorRect(42, 10, 5, 1000, 500, 100, 20), expected[8]);
}
