#pragma once

#include "core/bitmap32.h"

// Area filter for large reductions: every destination pixel is the average of the source area it
// covers, partial pixels at its edges counted by their share. Colours are weighted by alpha, so
// transparent pixels lend no colour to their neighbours. Linear filtering reads only two source
// pixels per axis and turns into sampling, with its grain, beyond a 2 x reduction.

// `from` reduced to width x height. A size larger than the source's on an axis keeps the
// source's size on that axis; an empty source or size gives an empty bitmap.
Bitmap32 reduceByArea(const Bitmap32& from, int width, int height);

// Whether a picture of fromW x fromH drawn at width x height is reduced on some axis. Reduced
// ahead to that size by area, its placement is a plain copy (or a linear enlargement along the
// other axis) instead of linear sampling, which reads only two source pixels per axis and so
// turns grainy, and slow on large pictures, as the reduction grows.
constexpr bool reducedOnSomeAxis(int fromW, int fromH, int width, int height) {
  return width > 0 && height > 0 && (fromW > width || fromH > height);
}
