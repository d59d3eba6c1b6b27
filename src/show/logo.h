#pragma once

#include "core/color.h"
#include "core/decoded_picture.h"

namespace show {

// The logo as the show blends it over each frame (straight alpha). A picture with real alpha
// (PNG, TIFF, ICO) keeps it, so its soft edges and shadows blend over what lies beneath; the
// transparent colour then plays no part, since keying a colour out of blended edges would leave
// a fringe of it. A picture without alpha is opaque except for the pixels of exactly the
// transparent colour (clNone: none).
Bitmap32 MakeLogo(DecodedPicture picture, WinColor transparentColor);

}  // namespace show
