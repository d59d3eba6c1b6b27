#pragma once

#include "core/decoded_picture.h"

namespace show {

// The size at which a picture of picW x picH is drawn in a frameW x frameH frame under a size
// code: the size of its placed rectangle, which never depends on where a random code puts it.
PictureSize ShownSize(int code, int frameW, int frameH, int picW, int picH);

}  // namespace show
