#pragma once

#include "swf/swf_bits.h"
#include "swf/swf_file.h"
#include "swf/swf_shape.h"

// The small records that many tags share: rectangles, matrices, colours, colour transforms.

namespace swf {

TwipsRect ReadRect(BitReader& in);
Matrix ReadMatrix(BitReader& in);
Rgba ReadRgb(BitReader& in);
Rgba ReadRgba(BitReader& in);
// CXFORM (PlaceObject) without alpha, CXFORMWITHALPHA (PlaceObject2/3) with it.
ColorTransform ReadColorTransform(BitReader& in, bool withAlpha);

// The matrix that applies `inner` first, then `outer`.
Matrix Multiply(const Matrix& outer, const Matrix& inner);
// The colour transform that applies `inner` first, then `outer`.
ColorTransform Combine(const ColorTransform& outer, const ColorTransform& inner);

}  // namespace swf
