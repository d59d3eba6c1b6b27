#pragma once

#include "core/bitmap32.h"

// Two pictures that tell apart at a glance: the old one cool with a grid, the new one warm
// with diagonal stripes; both with a gradient, so a moved piece shows where it came from.
Bitmap32 GeneratedOldPicture(int width, int height);
Bitmap32 GeneratedNewPicture(int width, int height);

// The picture scaled to width x height with linear filtering, made opaque.
Bitmap32 FitPicture(const Bitmap32& picture, int width, int height);
