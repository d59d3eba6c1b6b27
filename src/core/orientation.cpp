/*
 * Turns a stored bitmap upright by building the output and, for each output pixel, reading the
 * stored pixel that maps to it. The header's helpers decide whether the value is valid and whether
 * width and height swap.
 */
#include "core/orientation.h"

namespace orientation {

Bitmap32 upright(const Bitmap32& stored, int value) {
  if (!isValid(value) || value == 1) return stored;
  const int w = stored.width(), h = stored.height();
  const bool swap = swapsAxes(value);
  Bitmap32 out(swap ? h : w, swap ? w : h);
  // For each upright pixel (x, y), the stored pixel it comes from.
  for (int y = 0; y < out.height(); ++y) {
    uint32_t* row = out.row(y);
    for (int x = 0; x < out.width(); ++x) {
      int sx = x, sy = y;
      switch (value) {
        case 2: sx = w - 1 - x; break;
        case 3: sx = w - 1 - x, sy = h - 1 - y; break;
        case 4: sy = h - 1 - y; break;
        case 5: sx = y, sy = x; break;
        // Example: a stored 4x3 picture gives a 3x4 output, and upright (0, 0) reads stored (0,
        // 2), the bottom-left corner.
        case 6: sx = y, sy = h - 1 - x; break;
        case 7: sx = w - 1 - y, sy = h - 1 - x; break;
        case 8: sx = w - 1 - y, sy = x; break;
      }
      row[x] = stored.at(sx, sy);
    }
  }
  return out;
}

}  // namespace orientation
