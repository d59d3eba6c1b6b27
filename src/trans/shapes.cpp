#include "trans/shapes.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

#include "core/rounding.h"
#include "trans/families.h"
#include "trans/region_reveal.h"

namespace trans {
namespace {

constexpr int kTriangleGrid = 11;  // sub-effect of the grid of small triangles

struct ShapeGeometry {
  int W, H, N, i;
  Point C;            // the centre (W div 2, H div 2)
  int a, b, a2, b2;   // ceil(W i/N), ceil(H i/N) and their doubles

  ShapeGeometry(int width, int height, int steps, int step)
      : W(width), H(height), N(steps), i(step), C{width / 2, height / 2},
        a(part(width)), b(part(height)), a2(part(2 * width)), b2(part(2 * height)) {}

  // ceil(extent * i / N)
  int part(int extent) const { return ceilInt(double(extent) * i / N); }
};

using Triangles = std::vector<Triangle>;

Triangle tri(int x1, int y1, int x2, int y2, int x3, int y3) {
  return {{x1, y1}, {x2, y2}, {x3, y3}};
}
Triangle tri(int x1, int y1, Point p, int x3, int y3) { return {{x1, y1}, p, {x3, y3}}; }

// A clock hand from the centre; each quarter of the run sweeps one edge, filling the triangle
// from that quarter's starting corner to the hand.
int quarterOf(const ShapeGeometry& g) {
  if (4 * g.i <= g.N) return 0;
  if (2 * g.i <= g.N) return 1;
  if (4 * g.i <= 3 * g.N) return 2;
  return 3;
}

// One quarter of a clock run: the corner the hand starts from (in units of W and H) and the
// direction it moves along the edge.
struct ClockQuarter {
  int cornerX, cornerY, dx, dy;
  Point corner(const ShapeGeometry& g) const { return {cornerX * g.W, cornerY * g.H}; }
};

constexpr ClockQuarter kClockwise[4] = {{0, 0, 1, 0}, {1, 0, 0, 1}, {1, 1, -1, 0}, {0, 1, 0, -1}};
constexpr ClockQuarter kCounterClockwise[4] = {
    {0, 0, 0, 1}, {0, 1, 1, 0}, {1, 1, 0, -1}, {1, 0, -1, 0}};

Triangles clockHand(const ShapeGeometry& g, const ClockQuarter (&quarters)[4]) {
  const int q = quarterOf(g);
  const ClockQuarter& quarter = quarters[q];
  const Point corner = quarter.corner(g);
  const double run = g.i - g.N * q / 4.0;  // steps into the quarter
  const int along = ceilInt((quarter.dx != 0 ? g.W : g.H) * run * 4 / g.N);
  Triangles result{{corner, g.C, {corner.x + quarter.dx * along, corner.y + quarter.dy * along}}};
  // When N is not a multiple of 4 the hand never reaches the corner that ends a quarter; the
  // previous quarter is filled whole so that no wedge of the old picture stays behind.
  if (q > 0) result.push_back({quarters[q - 1].corner(g), g.C, corner});
  return result;
}

Triangles clockwise(const ShapeGeometry& g) { return clockHand(g, kClockwise); }
Triangles counterClockwise(const ShapeGeometry& g) { return clockHand(g, kCounterClockwise); }

// The angle advances one radian per step; the radius is H i/N across and W i/N down, and the
// vertical coordinates are offset by cx, which makes the star turn irregularly.
Triangles chaosStar(const ShapeGeometry& g) {
  const double rx = double(g.H) * g.i / g.N, ry = double(g.W) * g.i / g.N;
  const int cx = g.C.x;
  auto corner = [&](double angle) {
    return Point{cx + roundHalfEven(rx * std::cos(angle)), cx + roundHalfEven(ry * std::sin(angle))};
  };
  return {{g.C, corner(g.i), corner(g.i + std::numbers::pi / 2)}};
}

// A small right triangle at each point of a 7 x 7 grid; its legs reach a third of the frame at
// i = ceil(N/2), which covers each grid cell.
Triangles triangleGrid(const ShapeGeometry& g) {
  const int k = ceilInt(g.N / 2.0);
  const int tx = ceilInt(double(g.W) * g.i / k / 3), ty = ceilInt(double(g.H) * g.i / k / 3);
  Triangles result{tri(0, 0, 0, ty, tx, 0)};
  for (int m = 0; m <= 6; ++m)
    for (int j = 0; j <= 6; ++j) {
      const int x = g.W * j / 6, y = g.H * m / 6;
      result.push_back(tri(x, y, x, y + ty, x + tx, y));
    }
  return result;
}

// A hand pivoting at a corner whose free end has run i (H + W)/N pixels, first along an edge of
// length `edge`, then along the next; the step that passes the corner between them draws the
// half of the frame the first edge closes.
template <class First, class Last>
Triangles quarterClock(const ShapeGeometry& g, int edge, First first, Triangle half, Last last) {
  const double travel = double(g.i) * (g.H + g.W) / g.N;
  const int u = ceilInt(travel);
  const int v = ceilInt(double(g.i - 1) * (g.H + g.W) / g.N);
  if (u <= edge) return {first(u)};
  if (v <= edge) return {half};
  return {last(ceilInt(travel - edge))};
}

using ShapeVariant = Triangles (*)(const ShapeGeometry&);

constexpr ShapeVariant kShapeVariants[] = {
    // Diagonal unfolds from one corner: the legs reach 2W and 2H at i = N.
    [](const ShapeGeometry& g) -> Triangles { return {tri(0, 0, 0, g.b2, g.a2, 0)}; },
    [](const ShapeGeometry& g) -> Triangles { return {tri(g.W, 0, g.W, g.b2, g.W - g.a2, 0)}; },
    [](const ShapeGeometry& g) -> Triangles {
      return {tri(g.W, g.H, g.W, g.H - g.b2, g.W - g.a2, g.H)};
    },
    [](const ShapeGeometry& g) -> Triangles { return {tri(0, g.H, 0, g.H - g.b2, g.a2, g.H)}; },
    // Propellers: four blades from the centre.
    [](const ShapeGeometry& g) -> Triangles {
      const int W = g.W, H = g.H;
      return {tri(0, 0, g.C, g.a, 0), tri(0, H, g.C, 0, H - g.b), tri(W, H, g.C, W - g.a, H),
              tri(W, 0, g.C, W, g.b)};
    },
    [](const ShapeGeometry& g) -> Triangles {
      const int W = g.W, H = g.H;
      return {tri(W, 0, g.C, W - g.a, 0), tri(0, 0, g.C, 0, g.b), tri(0, H, g.C, g.a, H),
              tri(W, H, g.C, W, H - g.b)};
    },
    clockwise,
    counterClockwise,
    chaosStar,
    // Window washer: two wipers from the left and right edges.
    [](const ShapeGeometry& g) -> Triangles {
      const int W = g.W, H = g.H;
      return {tri(0, 0, 0, H, g.a, H - g.b), tri(W, H, W, 0, W - g.a, g.b)};
    },
    triangleGrid,
    // Quarter clocks pivoting at the bottom-left (88, 89) and top-right (90, 91) corners.
    [](const ShapeGeometry& g) {
      const int W = g.W, H = g.H;
      return quarterClock(
          g, W, [&](int u) { return tri(0, 0, 0, H, u, 0); }, tri(0, 0, 0, H, W, 0),
          [&](int rest) { return tri(W, 0, 0, H, W, rest); });
    },
    [](const ShapeGeometry& g) {
      const int W = g.W, H = g.H;
      return quarterClock(
          g, H, [&](int u) { return tri(W, H, 0, H, W, H - u); }, tri(0, H, W, H, W, 0),
          [&](int rest) { return tri(W, 0, 0, H, W - rest, 0); });
    },
    [](const ShapeGeometry& g) {
      const int W = g.W, H = g.H;
      return quarterClock(
          g, W, [&](int u) { return tri(W, H, W, 0, W - u, H); }, tri(W, H, W, 0, 0, H),
          [&](int rest) { return tri(0, H, W, 0, 0, H - rest); });
    },
    [](const ShapeGeometry& g) {
      const int W = g.W, H = g.H;
      return quarterClock(
          g, H, [&](int u) { return tri(0, 0, W, 0, 0, u); }, tri(W, 0, 0, 0, 0, H),
          [&](int rest) { return tri(0, H, W, 0, rest, H); });
    },
    // Diamond in: the four corner triangles.
    [](const ShapeGeometry& g) -> Triangles {
      const int W = g.W, H = g.H, a = g.a, b = g.b;
      return {tri(0, 0, 0, b, a, 0), tri(W, 0, W, b, W - a, 0), tri(W, H, W, H - b, W - a, H),
              tri(0, H, 0, H - b, a, H)};
    },
    // Diamond out: four triangles round the centre.
    [](const ShapeGeometry& g) -> Triangles {
      const Point C = g.C;
      const Point up{C.x, C.y - g.b}, down{C.x, C.y + g.b};
      const Point left{C.x - g.a, C.y}, right{C.x + g.a, C.y};
      return {{C, up, left}, {C, up, right}, {C, down, right}, {C, down, left}};
    },
    // Diagonal unfolds from two opposite corners.
    [](const ShapeGeometry& g) -> Triangles {
      const int W = g.W, H = g.H;
      return {tri(0, 0, 0, g.b, g.a, 0), tri(W, H, W, H - g.b, W - g.a, H)};
    },
    [](const ShapeGeometry& g) -> Triangles {
      const int W = g.W, H = g.H;
      return {tri(W, 0, W, g.b, W - g.a, 0), tri(0, H, 0, H - g.b, g.a, H)};
    },
};

bool known(int effect) { return effect >= 1 && effect <= int(std::size(kShapeVariants)); }

}  // namespace

Region TriangleRgn(int x1, int y1, int x2, int y2, int x3, int y3) {
  return Region::polygon({{x1, y1}, {x2, y2}, {x3, y3}, {x1, y1}});
}

std::vector<Triangle> ShapeTriangles(int effect, int width, int height, int steps, int i) {
  if (!known(effect) || steps < 1) return {};
  return kShapeVariants[effect - 1](ShapeGeometry(width, height, steps, i));
}

int ShapeDrawnStep(int effect, int steps, int i) {
  return effect == kTriangleGrid && i > ceilInt(steps / 2.0) ? steps + 1 : i;
}

ShapePieces ShapeStepPieces(int effect, int width, int height, int steps, int i) {
  const std::vector<Triangle> triangles = ShapeTriangles(effect, width, height, steps, i);
  // Each triangle as its shape seen from its first corner, which is where it is placed.
  std::vector<Triangle> seen;
  std::vector<int> shapeOf;
  for (const Triangle& t : triangles) {
    const Triangle shape{{0, 0}, {t.b.x - t.a.x, t.b.y - t.a.y}, {t.c.x - t.a.x, t.c.y - t.a.y}};
    const auto found = std::find(seen.begin(), seen.end(), shape);
    shapeOf.push_back(int(found - seen.begin()));
    if (found == seen.end()) seen.push_back(shape);
  }
  ShapePieces result;
  result.shapes.reserve(seen.size());
  for (const Triangle& s : seen) result.shapes.push_back(TriangleRgn(0, 0, s.b.x, s.b.y, s.c.x, s.c.y));
  for (size_t k = 0; k < triangles.size(); ++k)
    result.pieces.push_back({&result.shapes[shapeOf[k]], triangles[k].a});
  return result;
}

// Step counts below 1 count as 1; an unknown sub-effect draws nothing. Steps i = 0..N, except
// that the grid of triangles ends early with its jump to N + 1.
void DoShapes(EffectContext& ctx, int effect) {
  if (!known(effect)) return;
  const int n = std::max(1, ctx.steps());
  RegionReveal reveal(ctx);
  for (int i = 0; !ctx.cancelled() && i <= n; ++i) {
    ctx.beginStep();
    i = ShapeDrawnStep(effect, n, i);
    reveal.step(ShapeStepPieces(effect, ctx.width(), ctx.height(), n, i).pieces);
  }
}

}  // namespace trans
