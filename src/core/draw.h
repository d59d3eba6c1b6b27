#pragma once

#include <cstdint>

#include "core/bitmap32.h"
#include "core/rect.h"

// Portable drawing on Bitmap32. Every routine clips to both bitmaps and never reads or
// writes outside them, whatever rectangles it is given.

// Copies `src` of `from` onto `dst` of `to`. Equal sizes copy pixels unchanged; different
// sizes stretch with nearest-pixel sampling, like a GDI stretch copy of colour pictures.
void copyRect(Bitmap32& to, const Rect& dst, const Bitmap32& from, const Rect& src);

// Fills `area` of `to` with one colour.
void fillRect(Bitmap32& to, const Rect& area, uint32_t color);

// Blends `from` over `to` with its top-left corner at (x, y). The weight of each source pixel
// is its own alpha times masterAlpha / 255; the result is opaque where the source weight is 255.
void blendOver(Bitmap32& to, int x, int y, const Bitmap32& from, uint8_t masterAlpha);

// Writes into `to` the blend of `over` onto `under`, all three from their top-left corners and
// clipped to the smallest: a copy of `under` followed by blendOver of `over`, in one pass.
// `to` may be `under` or `over`.
void blendInto(Bitmap32& to, const Bitmap32& under, const Bitmap32& over, uint8_t masterAlpha);

// Sets the alpha byte of every pixel of `bitmap` to `alpha`.
void setAlpha(Bitmap32& bitmap, uint8_t alpha);

// Draws `src` of `from` scaled into `dst` of `to` with linear filtering (an opaque copy).
void drawScaled(Bitmap32& to, const Rect& dst, const Bitmap32& from, const Rect& src);
