#pragma once

#include <cstdint>

#include "core/bitmap32.h"
#include "core/color.h"

// The picture of the small preview in the display settings: the player stretches the package's
// preview BMP over that window, which is 152 x 112 pixels.
inline constexpr int kPreviewWidth = 152;
inline constexpr int kPreviewHeight = 112;

// `upright` fitted into the preview's size with its aspect kept, centred on `backColor` (the
// show's background colour; a system colour counts as black), transparent parts showing it.
Bitmap32 PreviewPicture(const Bitmap32& upright, WinColor backColor);
