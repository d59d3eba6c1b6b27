#pragma once

#include <cstdint>

#include "core/bitmap32.h"
#include "core/color.h"
#include "core/rect.h"

namespace show {

// Picture modifier bits of an item.
enum ImageEffectBits { kMirror = 1, kFlip = 2, kGrey = 4 };

// Mirror, then flip, then grey, in place; the size never changes.
void ApplyImageEffects(Bitmap32& bitmap, int bits);

// Grey with weights 0.3 on blue, 0.6 on green and 0.1 on red; alpha stays.
void MakeGrey(Bitmap32& bitmap);

// Every pixel equal to the opaque form of `key` becomes the background colour, transparent.
void KeyOutColor(Bitmap32& bitmap, WinColor key, WinColor backColor);

// Target alpha := blue of the mask layer stretched over the target; colours stay.
void ApplyMaskAlpha(Bitmap32& target, const Bitmap32& maskLayer);

// Draws `picture` scaled into `rect` of `frame` over what the frame shows, cut by `mask`
// when given (white shows, black hides, grey partly). With resetAlpha the picture is made
// opaque first (its own transparency is kept otherwise, as for GIF frames).
void ComposePicture(Bitmap32& picture, Bitmap32& frame, const Rect& rect, bool resetAlpha,
                    const Bitmap32* mask);

}  // namespace show
