#include "trans/ellipses.h"

#include <algorithm>
#include <iterator>

#include "core/rounding.h"
#include "trans/families.h"
#include "trans/region_reveal.h"

namespace trans {
namespace {

struct EllipseGeometry {
  int W, H, N;
  int cx, cy;
  int sw, sh;  // growth of the half-size per step

  EllipseGeometry(int width, int height, int steps)
      : W(width), H(height), N(steps), cx(width / 2), cy(height / 2),
        sw(ceilInt(double(width) / steps)), sh(ceilInt(double(height) / steps)) {}

  // Once the shape reaches across the frame its corner ellipse shrinks, from step 0.9 N, until
  // the shape is a plain rectangle at step 1.4 N.
  int corner(int extent, int i) const {
    const double t = i - 0.9 * N;
    return std::max(0, extent - ceilInt(t * (double(extent) / N) * 2));
  }
};

using Shape = std::optional<EllipseShape>;

Shape ellipseOut(const EllipseGeometry& g, int i) {
  if (i <= 0) return std::nullopt;
  return EllipseShape{g.cx - i * g.sw, g.cy - i * g.sh, g.cx + i * g.sw, g.cy + i * g.sh, g.W, g.H};
}

// The old picture stays inside a shape shrinking to the centre; s ends at 0 or -1 (a reversed
// rectangle counts as put in order, as for GDI).
Shape ellipseIn(const EllipseGeometry& g, int i) {
  const int s = roundHalfEven(g.N / 1.5 - i);
  return EllipseShape{g.cx - s * g.sw, g.cy - s * g.sh, g.cx + s * g.sw, g.cy + s * g.sh,
                      g.W, g.H, true};
}

Shape ellipseFromLeft(const EllipseGeometry& g, int i) {
  if (i * g.sw > g.W) return EllipseShape{-g.W, 0, g.W, g.H + 1, g.corner(g.W, i), g.corner(g.H, i)};
  if (i <= 0) return std::nullopt;
  return EllipseShape{-i * g.sw, 0, std::min(g.W, i * g.sw), g.H + 1, g.W, g.H};
}

Shape ellipseFromRight(const EllipseGeometry& g, int i) {
  if (i * g.sw > g.W)
    return EllipseShape{0, 0, 2 * g.W, g.H + 1, g.corner(g.W, i), g.corner(g.H, i)};
  if (i <= 0) return std::nullopt;
  return EllipseShape{g.W - std::min(g.W, i * g.sw), 0, g.W + i * g.sw, g.H + 1, g.W, g.H};
}

// Measured on H + 1 rows throughout, with its own step size.
Shape ellipseFromUp(const EllipseGeometry& g, int i) {
  const int h1 = g.H + 1;
  const int sv = ceilInt(double(h1) / g.N);
  if (i * sv > h1) return EllipseShape{0, -h1, g.W + 1, h1, g.corner(g.W, i), g.corner(h1, i)};
  if (i <= 0) return std::nullopt;
  return EllipseShape{0, -i * sv, g.W + 1, std::min(h1, i * sv), g.W, h1};
}

// Switches phases on the horizontal measure while its geometry grows by sh.
Shape ellipseFromBottom(const EllipseGeometry& g, int i) {
  if (i * g.sw > g.W)
    return EllipseShape{0, 0, g.W + 1, 2 * g.H, g.corner(g.W, i), g.corner(g.H, i)};
  if (i <= 0) return std::nullopt;
  return EllipseShape{0, g.H - std::min(g.H, i * g.sh), g.W + 1, g.H + i * g.sh, g.W, g.H};
}

struct EllipseVariant {
  Shape (*shape)(const EllipseGeometry&, int i);
  // Done after the step whose i exceeds num/den of N.
  int num, den;
};

constexpr EllipseVariant kEllipseVariants[] = {
    {ellipseOut, 2, 3},       {ellipseIn, 2, 3},         {ellipseFromLeft, 3, 2},
    {ellipseFromRight, 3, 2}, {ellipseFromUp, 3, 2},     {ellipseFromBottom, 3, 2},
};

const EllipseVariant* variant(int effect) {
  if (effect < 1 || effect > int(std::size(kEllipseVariants))) return nullptr;
  return &kEllipseVariants[effect - 1];
}

}  // namespace

std::optional<EllipseShape> EllipseStepShape(int effect, int width, int height, int steps, int i) {
  const EllipseVariant* v = variant(effect);
  if (!v || steps < 1) return std::nullopt;
  return v->shape(EllipseGeometry(width, height, steps), i);
}

Region EllipseStepRegion(int effect, int width, int height, int steps, int i) {
  const std::optional<EllipseShape> s = EllipseStepShape(effect, width, height, steps, i);
  if (!s) return {};
  const Region shape = Region::roundRectangle(s->x1, s->y1, s->x2, s->y2, s->ew, s->eh);
  const Rect frame{0, 0, width, height};
  return s->outside ? Region::rectangle(frame).exclusiveOr(shape).intersect(frame)
                    : shape.intersect(frame);
}

bool EllipsesDone(int effect, int steps, int i) {
  const EllipseVariant* v = variant(effect);
  return !v || int64_t(v->den) * i > int64_t(v->num) * steps;
}

// Step counts below 1 count as 1; an unknown sub-effect draws nothing.
void DoEllipses(EffectContext& ctx, int effect) {
  if (!variant(effect)) return;
  const int n = std::max(1, ctx.steps());
  RegionReveal reveal(ctx);
  for (int i = 0; !ctx.cancelled(); ++i) {
    ctx.beginStep();
    reveal.step(EllipseStepRegion(effect, ctx.width(), ctx.height(), n, i));
    if (EllipsesDone(effect, n, i)) break;
  }
}

}  // namespace trans
