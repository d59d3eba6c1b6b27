#pragma once

#include "core/bitmap32.h"

// The two pictures the panel's effect preview alternates between, drawn by the program at the
// preview box's size in pixels (119 x 95 at 96 DPI), so they stay sharp at any DPI: a day
// landscape and an evening one, different enough that every effect shows.
Bitmap32 previewSampleDay(int width, int height);
Bitmap32 previewSampleEvening(int width, int height);
