/*
 * Checks the picture effects on Bitmap32. Mirror and flip move pixels, MakeGrey weights the
 * channels, KeyOutColor clears one exact colour, and ComposePicture places a picture into a frame
 * rect with an optional mask and an optional alpha reset. The last case checks ComposePicture
 * against drawing the picture scaled into a frame-sized layer and blending that.
 */
#include "show/picture_effects.h"

#include <gtest/gtest.h>

#include "core/color.h"
#include "core/draw.h"

using namespace show;

namespace {
// Every pixel is opaque and holds its row-major index, so each move can be traced back to where it
// came from.
Bitmap32 numbered(int w, int h) {
  Bitmap32 b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.at(x, y) = 0xFF000000u | (y * w + x);
  return b;
}
}  // namespace

TEST(PictureEffects, MirrorPlusFlipIsAHalfTurn) {
  Bitmap32 b = numbered(5, 3);
  const Bitmap32 original = b;
  ApplyImageEffects(b, kMirror | kFlip);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(b.at(x, y), original.at(4 - x, 2 - y));
  ApplyImageEffects(b, kMirror);
  EXPECT_EQ(b.at(0, 0), original.at(0, 2));
}

TEST(PictureEffects, GreyWeightsBlueGreenRed) {
  Bitmap32 b(3, 1);
  b.at(0, 0) = 0x800000FFu;
  b.at(1, 0) = 0xFF00FF00u;
  b.at(2, 0) = 0xFFFF0000u;
  MakeGrey(b);
  // The weights are 0.3 for blue, 0.6 for green and 0.1 for red, with halves rounded to even: 0.3
  // * 255 = 76.5 gives 76, 0.6 * 255 = 153 and 0.1 * 255 = 25.5 gives 26.
  EXPECT_EQ(b.at(0, 0), 0x80000000u | 76 * 0x010101u);  // alpha kept; 76.5 -> 76
  EXPECT_EQ(b.at(1, 0), 0xFF000000u | 153 * 0x010101u);
  EXPECT_EQ(b.at(2, 0), 0xFF000000u | 26 * 0x010101u);  // 25.5 -> 26
}

TEST(PictureEffects, KeyOutMakesOnlyTheExactColourTransparent) {
  Bitmap32 b(2, 1);
  b.at(0, 0) = toArgb(rgb(1, 2, 3));
  b.at(1, 0) = toArgb(rgb(1, 2, 4));
  KeyOutColor(b, rgb(1, 2, 3), rgb(9, 8, 7));
  // The matching pixel takes the replacement colour at alpha 0. One step off in blue, the other
  // pixel is left alone.
  EXPECT_EQ(b.at(0, 0), 0x00090807u);
  EXPECT_EQ(b.at(1, 0), toArgb(rgb(1, 2, 4)));
}

TEST(PictureEffects, MaskWhiteShowsBlackHidesGreyPartly) {
  Bitmap32 frame(3, 1, 0xFF000000u);
  Bitmap32 picture(3, 1, 0xFFFFFFFFu);
  Bitmap32 mask(3, 1);
  mask.at(0, 0) = 0xFFFFFFFFu;
  mask.at(1, 0) = 0xFF000000u;
  mask.at(2, 0) = 0xFF808080u;
  // A white mask pixel shows the picture, a black one hides it, and grey 0x80 shows it about
  // halfway.
  ComposePicture(picture, frame, {0, 0, 3, 1}, true, &mask);
  EXPECT_EQ(frame.at(0, 0) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(frame.at(1, 0) & 0xFFFFFF, 0x000000u);
  const uint32_t grey = frame.at(2, 0) & 0xFF;
  EXPECT_GT(grey, 0x60u);
  EXPECT_LT(grey, 0xA0u);
}

TEST(PictureEffects, ComposeKeepsTheBackgroundOutsideTheRectAndUnderTransparency) {
  Bitmap32 frame(4, 4, 0xFF112233u);
  Bitmap32 picture(2, 2, 0xFFABCDEFu);
  picture.at(0, 0) = 0x00000000u;
  // The rect {1,1,3,3} is the picture's own 2 x 2 size, so no scaling happens. The clear pixel
  // lands on (1,1) and shows the background.
  ComposePicture(picture, frame, {1, 1, 3, 3}, false, nullptr);
  EXPECT_EQ(frame.at(0, 0), 0xFF112233u);
  EXPECT_EQ(frame.at(1, 1) & 0xFFFFFF, 0x112233u);  // transparent picture pixel
  EXPECT_EQ(frame.at(2, 2) & 0xFFFFFF, 0xABCDEFu);
}

TEST(PictureEffects, ComposeWithoutMaskEqualsBlendingAFrameSizedLayer) {
  // Pixels of every alpha, placed scaled, at their size, and partly outside the frame.
  Bitmap32 picture(7, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) picture.at(x, y) = static_cast<uint32_t>((x * 40 + y * 9) % 256) << 24 | 0x3399CCu * (x + y + 1);
  // Rects cover scaled placements, ones partly off the frame on each side, and {20,20,30,30},
  // which lies wholly outside the 16 x 12 frame.
  for (const Rect& rect : {Rect{2, 3, 9, 8}, Rect{-5, -3, 20, 15}, Rect{10, 8, 40, 30}, Rect{-9, 1, 3, 4}, Rect{20, 20, 30, 30}}) {
    for (bool resetAlpha : {false, true}) {
      Bitmap32 reference(16, 12, 0xFF204060u);
      Bitmap32 source = picture;
      if (resetAlpha) setAlpha(source, 255);
      Bitmap32 layer(16, 12, 0);
      drawScaled(layer, rect, source, source.bounds());
      blendOver(reference, 0, 0, layer, 255);

      Bitmap32 frame(16, 12, 0xFF204060u);
      Bitmap32 composed = picture;
      ComposePicture(composed, frame, rect, resetAlpha, nullptr);
      // ComposePicture must match the layer-and-blend reference to the bit, for each rect, with
      // and without the alpha reset.
      EXPECT_EQ(frame, reference) << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom;
    }
  }
}
