#pragma once

#include "core/bitmap32.h"

// Area filter for large reductions: every destination pixel is the average of the source area it
// covers, partial pixels at its edges counted by their share. Colours are weighted by alpha, so
// transparent pixels lend no colour to their neighbours. Linear filtering reads only two source
// pixels per axis and turns into sampling, with its grain, beyond a 2 x reduction.

// `from` reduced to width x height. A size larger than the source's on an axis keeps the
// source's size on that axis; an empty source or size gives an empty bitmap.
Bitmap32 reduceByArea(const Bitmap32& from, int width, int height);

// Whether a picture drawn at width x height is reduced by more than 2 x on some axis, where the
// area filter should do the reduction.
constexpr bool wantsAreaReduction(int fromW, int fromH, int width, int height) {
  return width > 0 && height > 0 && (fromW > 2 * width || fromH > 2 * height);
}
