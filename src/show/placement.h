#pragma once

#include "core/random.h"
#include "core/rect.h"

namespace show {

// The picture scaled to fit the area with its aspect kept, centred; the scaled side is
// rounded to the nearest integer with halves to even.
Rect FitRect(int areaW, int areaH, int picW, int picH);

// Where a picture of picW x picH goes in a frameW x frameH frame under a size-and-position
// code (0 fit, 1 stretch, 2 own size centred, 3 own size at random, 4 fit when too big else
// centred, 5 fit when too big else random, other: fitted at a random place).
Rect PictureRect(int code, int frameW, int frameH, int picW, int picH, Random& random);

// A boxW x boxH box anchored in a areaW x areaH area by an anchor code 0..8 with margins.
Rect AnchorRect(int anchor, int marginX, int marginY, int areaW, int areaH, int boxW, int boxH);

// Bounds of the display panel that shows a video or Flash movie of the size of `media` on a
// screenW x screenH screen, under a size-and-position code.
Rect DisplayPanelBounds(int code, const Rect& media, int screenW, int screenH, Random& random);

}  // namespace show
