// Line drops (effects 65-68): one strip uncovers the new frame while the line of it at the
// strip's leading edge is stretched over everything still to come.
#include "trans/line_drops.h"

#include <algorithm>
#include <cmath>

#include "core/rounding.h"
#include "trans/families.h"
#include "trans/moving.h"

namespace trans {

StripSpec LineDropStrip(int effect, int width, int height, int steps) {
  const int n = std::max(steps, 1);
  const double w = width, h = height;
  switch (effect) {
    case 1: return {0, 0, std::ceil(w / n), h, w / n, 0, n};    // 65 "Line Drop From Right"
    case 2: return {w, 0, -std::ceil(w / n), h, -w / n, 0, n};  // 66 "Line Drop From Left"
    case 3: return {0, 0, w, std::ceil(h / n), 0, h / n, n};    // 67 "Line Drop From Bottom"
    case 4: return {0, h, w, -std::ceil(h / n), 0, -h / n, n};  // 68 "Line Drop From Up"
  }
  return {0, 0, 0, 0, 0, 0, 0};
}

StretchedLine LineDropStretch(int effect, double stripX, double stripY, int width, int height) {
  const int x = std::clamp(roundHalfEven(stripX), 0, width);
  const int y = std::clamp(roundHalfEven(stripY), 0, height);
  // A stretch copy must not read beyond the frame, so the source line stays on its last pixel.
  const int column = std::min(x, width - 1);
  const int row = std::min(y, height - 1);
  switch (effect) {
    case 1: return {{column, 0, column + 1, height}, {x, 0, width, height}};
    case 2: return {{column, 0, column + 1, height}, {0, 0, x, height}};
    case 3: return {{0, row, width, row + 1}, {0, y, width, height}};
    case 4: return {{0, row, width, row + 1}, {0, 0, width, y}};
  }
  return {};
}

// Object loop over the one strip. The step that finds the strip spent draws nothing; the
// engine's final copy completes the frame.
void DoLineDrops(EffectContext& ctx, int effect) {
  const int w = ctx.width(), h = ctx.height();
  const StripSpec s = LineDropStrip(effect, w, h, ctx.steps());
  if (s.steps <= 0 || w <= 0 || h <= 0) return;
  TFold strip(s.x, s.y, s.w, s.h, s.steps, s.dx, s.dy, w, h);
  for (;;) {
    ctx.beginStep();
    if (!strip.Step() || ctx.cancelled()) return;
    ctx.copyNewRect(strip.rect(), strip.drawRect());
    const StretchedLine line = LineDropStretch(effect, strip.x(), strip.y(), w, h);
    ctx.copyNewRect(line.src, line.dst);
    ctx.waitStep();
  }
}

}  // namespace trans
