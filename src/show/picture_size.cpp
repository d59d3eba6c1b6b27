#include "show/picture_size.h"

#include "core/random.h"
#include "show/placement.h"

namespace show {

PictureSize ShownSize(int code, int frameW, int frameH, int picW, int picH) {
  Random scratch;  // placement draws positions only; the size is the same for every draw
  const Rect r = PictureRect(code, frameW, frameH, picW, picH, scratch);
  return {r.width(), r.height()};
}

}  // namespace show
