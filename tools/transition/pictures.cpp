/*
 * Makes the two generated pictures the transition tool uses when no files are given, and scales a
 * loaded picture to the frame. The result is always fully opaque.
 */
#include "pictures.h"

#include "core/draw.h"

namespace {

// Packs alpha 0xFF with R, G and B, each masked to 8 bits, as 0xAARRGGBB.
uint32_t rgb(int r, int g, int b) {
  return 0xFF000000u | uint32_t(r & 0xFF) << 16 | uint32_t(g & 0xFF) << 8 | uint32_t(b & 0xFF);
}

}  // namespace

Bitmap32 GeneratedOldPicture(int width, int height) {
  Bitmap32 b(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const bool grid = x % 40 == 0 || y % 40 == 0;
      // Grid lines fall every 40 pixels. Between them, green rises with y and blue with x: halfway
      // down, green is 40 + 60 = 100.
      b.at(x, y) = grid ? rgb(230, 230, 240) : rgb(20, 40 + 120 * y / height, 90 + 150 * x / width);
    }
  return b;
}

Bitmap32 GeneratedNewPicture(int width, int height) {
  Bitmap32 b(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const bool stripe = (x + y) / 24 % 2 == 0;
      const int shade = 100 + 155 * x / width;
      b.at(x, y) = stripe ? rgb(shade, 60 + 100 * y / height, 20) : rgb(250, 200, 60 + 100 * y / height);
    }
  return b;
}

// Starts from opaque black, scales the picture over the whole frame, then forces alpha to 0xFF.
Bitmap32 FitPicture(const Bitmap32& picture, int width, int height) {
  Bitmap32 result(width, height, 0xFF000000u);
  drawScaled(result, result.bounds(), picture, picture.bounds());
  setAlpha(result, 0xFF);
  return result;
}
