#pragma once

#include "core/bitmap32.h"

// The EXIF orientation of a stored picture, 1..8: how the stored rows must be turned so that the
// picture stands upright. 1 is upright already; values outside 1..8 count as 1.
//   1 as stored          2 mirrored left-right      3 turned 180°           4 flipped upside down
//   5 mirrored + 90° left  6 turned 90° clockwise   7 mirrored + 90° right  8 turned 90° left
namespace orientation {

constexpr bool isValid(int value) { return value >= 1 && value <= 8; }

// Orientations 5..8 exchange width and height.
constexpr bool swapsAxes(int value) { return value >= 5 && value <= 8; }

// The picture turned upright; a copy of `stored` for 1 or an invalid value.
Bitmap32 upright(const Bitmap32& stored, int value);

}  // namespace orientation
