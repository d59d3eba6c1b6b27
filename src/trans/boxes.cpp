// Box Out (effect 69) and Box In (effect 70): a centred box of the new frame grows to the full
// screen, or a centred box of the old picture shrinks to nothing.
#include "trans/boxes.h"

#include <algorithm>

#include "core/draw.h"
#include "core/rounding.h"
#include "trans/families.h"

namespace trans {

BoxGeometry BoxGeometryFor(int width, int height, int steps) {
  const int n = std::max(steps, 1);
  const double ratio = width > 0 ? double(height) / width : 0;
  return {width, height, ratio, width / 2, height / 2, std::max(width / n, 1)};
}

Rect CentredBox(const BoxGeometry& g, int halfWidth) {
  const int halfHeight = roundHalfEven(halfWidth * g.ratio);
  return {std::clamp(g.cx - halfWidth, 0, g.width), std::clamp(g.cy - halfHeight, 0, g.height),
          std::clamp(g.cx + halfWidth, 0, g.width), std::clamp(g.cy + halfHeight, 0, g.height)};
}

std::array<Rect, 4> RingBetween(const Rect& outer, const Rect& inner) {
  return {Rect{outer.left, outer.top, outer.right, inner.top},
          Rect{outer.left, inner.bottom, outer.right, outer.bottom},
          Rect{outer.left, inner.top, inner.left, inner.bottom},
          Rect{inner.right, inner.top, outer.right, inner.bottom}};
}

// Counter loop; each step copies the whole box, not only its new border.
void DoBoxOut(EffectContext& ctx) {
  if (ctx.width() <= 0 || ctx.height() <= 0) return;
  const BoxGeometry g = BoxGeometryFor(ctx.width(), ctx.height(), ctx.steps());
  for (int f = g.delta; f < g.cx + g.delta && !ctx.cancelled(); f += g.delta) {
    ctx.beginStep();
    const Rect box = CentredBox(g, f);
    ctx.copyNewRect(box, box);
    ctx.waitStep();
  }
}

// Counter loop. The screen shows the old picture, and the boxes only shrink: each step shows
// the ring of the new frame that its box left uncovered, so a step copies only what changed.
void DoBoxIn(EffectContext& ctx) {
  if (ctx.width() <= 0 || ctx.height() <= 0) return;
  const BoxGeometry g = BoxGeometryFor(ctx.width(), ctx.height(), ctx.steps());
  Rect oldShown = ctx.frameRect();  // where the screen may still show the old picture
  for (int f = g.cx; f > 0 && !ctx.cancelled(); f -= g.delta) {
    ctx.beginStep();
    const Rect box = CentredBox(g, f);
    for (const Rect& r : RingBetween(oldShown, box))
      if (!r.isEmpty()) ctx.copyNewRect(r, r);
    oldShown = box;
    ctx.waitStep();
  }
}

}  // namespace trans
