#pragma once

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "core/bitmap32.h"

// A still picture as the readers hand it to the show: upright, possibly decoded below its full
// size, with its alpha kept only where the format carries real alpha.
struct DecodedPicture {
  Bitmap32 pixels;
  int fullWidth = 0;   // upright size at full resolution: placement works on it
  int fullHeight = 0;
  bool hasAlpha = false;  // some pixel is not opaque, and the format's alpha is real
};

// A picture read at its full size.
inline DecodedPicture WholePicture(Bitmap32 pixels) {
  DecodedPicture picture;
  picture.fullWidth = pixels.width();
  picture.fullHeight = pixels.height();
  picture.pixels = std::move(pixels);
  return picture;
}

// The size a picture is needed at, for its upright full size; {0, 0} means the full size.
struct PictureSize {
  int width = 0;
  int height = 0;
  constexpr bool operator==(const PictureSize&) const = default;
};

// The largest reduction 1, 2, 4 or 8 at which a picture of picW x picH, each side divided and
// rounded up as decoders do, still covers `needed` (never below it, so nothing is enlarged
// that would have been reduced).
constexpr int DecodeReduction(int picW, int picH, PictureSize needed) {
  if (needed.width <= 0 || needed.height <= 0) return 1;
  int best = 1;
  for (int k = 2; k <= 8; k *= 2) {
    if ((picW + k - 1) / k >= needed.width && (picH + k - 1) / k >= needed.height) best = k;
  }
  return best;
}

// The images of an icon file by their number, largest area first (the first of equal ones
// first): the order in which they are tried, so a damaged largest image falls back to the next.
std::vector<size_t> IconImagesLargestFirst(std::span<const PictureSize> sizes);
