#include "core/region.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

// Regions hold pixels of the square [-kLimit, kLimit)²: one span per row makes a region's size
// grow with its height, so shapes are cut to that square (far beyond any screen) when built.
// Like GDI's region constructors, rectangles given with left > right or top > bottom are
// put in order before use.

namespace {

constexpr int kLimit = 1 << 16;
// Polygon corners are clamped to this range so that edge crossings stay exact in 64 bits.
constexpr int64_t kPointLimit = int64_t{1} << 26;

int64_t clampCoord(int64_t v) { return std::clamp<int64_t>(v, -kLimit, kLimit); }

int64_t ceilDiv(int64_t num, int64_t den) {  // den > 0
  const int64_t q = num / den;
  return (num % den != 0 && num > 0) ? q + 1 : q;
}

struct Box {
  int64_t left, top, right, bottom;
};

Box ordered(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

void appendSpan(std::vector<Span>& spans, int64_t y, int64_t x0, int64_t x1) {
  x0 = clampCoord(x0);
  x1 = clampCoord(x1);
  if (x1 <= x0) return;
  spans.push_back({static_cast<int>(y), static_cast<int>(x0), static_cast<int>(x1)});
}

// How many pixels a rounded corner cuts from the row `k` rows away from the nearer of the top
// and bottom edge. A pixel stays when its centre lies inside the corner ellipse of a x b
// (half-axes, in pixels). GDI does not document its exact corner pixels; this rule keeps the
// shape symmetric and inside its rectangle and may differ from GDI by a pixel along the curve.
int64_t cornerInset(int64_t k, double a, double b) {
  const double dy = b - (static_cast<double>(k) + 0.5);
  if (dy <= 0) return 0;
  const double half = a * std::sqrt(std::max(0.0, 1.0 - (dy / b) * (dy / b)));
  return std::max<int64_t>(0, static_cast<int64_t>(std::ceil(a - half - 0.5)));
}

std::vector<Span> roundedSpans(Box box, int64_t ew, int64_t eh) {
  std::vector<Span> spans;
  const int64_t width = box.right - box.left;
  const int64_t height = box.bottom - box.top;
  if (width <= 0 || height <= 0) return spans;
  ew = std::min<int64_t>(ew < 0 ? -ew : ew, width);
  eh = std::min<int64_t>(eh < 0 ? -eh : eh, height);
  const bool square = ew < 2 || eh < 2;
  const int64_t top = std::max<int64_t>(box.top, -kLimit);
  const int64_t bottom = std::min<int64_t>(box.bottom, kLimit);
  for (int64_t y = top; y < bottom; ++y) {
    const int64_t k = std::min(y - box.top, box.bottom - 1 - y);
    const int64_t inset = square ? 0 : cornerInset(k, ew / 2.0, eh / 2.0);
    appendSpan(spans, y, box.left + inset, box.right - inset);
  }
  return spans;
}

struct Edge {
  int64_t x0, y0, x1, y1;  // y0 < y1
  int direction;
};

struct Crossing {
  int64_t x;  // first pixel whose centre lies right of the edge
  int direction;
};

std::vector<Edge> polygonEdges(const std::vector<Point>& points) {
  std::vector<Edge> edges;
  auto clampPoint = [](int v) { return std::clamp<int64_t>(v, -kPointLimit, kPointLimit); };
  for (size_t i = 0; i < points.size(); ++i) {
    const Point& p = points[i];
    const Point& q = points[(i + 1) % points.size()];
    if (p.y == q.y) continue;
    const bool down = q.y > p.y;
    const Point& a = down ? p : q;
    const Point& b = down ? q : p;
    edges.push_back({clampPoint(a.x), clampPoint(a.y), clampPoint(b.x), clampPoint(b.y),
                     down ? 1 : -1});
  }
  return edges;
}

// Pixels are inside when their centre is (non-zero winding), sampling row y at y + 0.5.
void appendPolygonRow(std::vector<Span>& spans, const std::vector<Edge>& edges, int64_t y,
                      std::vector<Crossing>& crossings) {
  crossings.clear();
  const int64_t yc2 = 2 * y + 1;  // the doubled row centre
  for (const Edge& e : edges) {
    if (yc2 < 2 * e.y0 || yc2 >= 2 * e.y1) continue;
    const int64_t dy = e.y1 - e.y0;
    // centre x - 0.5 of the crossing = num / (2 dy)
    const int64_t num = (2 * e.x0 - 1) * dy + (yc2 - 2 * e.y0) * (e.x1 - e.x0);
    crossings.push_back({ceilDiv(num, 2 * dy), e.direction});
  }
  std::sort(crossings.begin(), crossings.end(),
            [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
  int winding = 0;
  int64_t start = 0;
  for (const Crossing& c : crossings) {
    const int before = winding;
    winding += c.direction;
    if (before == 0 && winding != 0) start = c.x;
    if (before != 0 && winding == 0) {
      const size_t count = spans.size();
      if (count > 0 && spans.back().y == y && spans.back().x1 >= clampCoord(start)) {
        spans.back().x1 = static_cast<int>(std::max<int64_t>(spans.back().x1, clampCoord(c.x)));
      } else {
        appendSpan(spans, y, start, c.x);
      }
    }
  }
}

template <typename Op>
std::vector<Span> combine(const std::vector<Span>& a, const std::vector<Span>& b, Op op) {
  std::vector<Span> out;
  size_t ia = 0, ib = 0;
  auto boundary = [](const Span* row, size_t i) { return i % 2 ? row[i / 2].x1 : row[i / 2].x0; };
  while (ia < a.size() || ib < b.size()) {
    const int y = std::min(ia < a.size() ? a[ia].y : std::numeric_limits<int>::max(),
                           ib < b.size() ? b[ib].y : std::numeric_limits<int>::max());
    size_t ea = ia, eb = ib;
    while (ea < a.size() && a[ea].y == y) ++ea;
    while (eb < b.size() && b[eb].y == y) ++eb;
    const size_t na = 2 * (ea - ia), nb = 2 * (eb - ib);
    size_t i = 0, j = 0;
    bool inA = false, inB = false, inside = false;
    int start = 0;
    while (i < na || j < nb) {
      const int xa = i < na ? boundary(&a[ia], i) : std::numeric_limits<int>::max();
      const int xb = j < nb ? boundary(&b[ib], j) : std::numeric_limits<int>::max();
      const int x = std::min(xa, xb);
      for (; i < na && boundary(&a[ia], i) == x; ++i) inA = !inA;
      for (; j < nb && boundary(&b[ib], j) == x; ++j) inB = !inB;
      const bool now = op(inA, inB);
      if (now && !inside) start = x;
      if (!now && inside) out.push_back({y, start, x});
      inside = now;
    }
    ia = ea;
    ib = eb;
  }
  return out;
}

}  // namespace

Region Region::rectangle(const Rect& r) {
  return Region(roundedSpans(ordered(r.left, r.top, r.right, r.bottom), 0, 0));
}

Region Region::roundRectangle(int x1, int y1, int x2, int y2, int ew, int eh) {
  return Region(roundedSpans(ordered(x1, y1, x2, y2), ew, eh));
}

Region Region::ellipse(const Rect& bounds) {
  const Box box = ordered(bounds.left, bounds.top, bounds.right, bounds.bottom);
  return Region(roundedSpans(box, box.right - box.left, box.bottom - box.top));
}

Region Region::polygon(const std::vector<Point>& points) {
  const std::vector<Edge> edges = polygonEdges(points);
  if (edges.empty()) return Region();
  int64_t top = edges[0].y0, bottom = edges[0].y1;
  for (const Edge& e : edges) {
    top = std::min(top, e.y0);
    bottom = std::max(bottom, e.y1);
  }
  std::vector<Span> spans;
  std::vector<Crossing> crossings;
  for (int64_t y = std::max<int64_t>(top, -kLimit); y < std::min<int64_t>(bottom, kLimit); ++y) {
    appendPolygonRow(spans, edges, y, crossings);
  }
  return Region(std::move(spans));
}

Region Region::unite(const Region& other) const {
  return Region(combine(spans_, other.spans_, [](bool a, bool b) { return a || b; }));
}

Region Region::exclusiveOr(const Region& other) const {
  return Region(combine(spans_, other.spans_, [](bool a, bool b) { return a != b; }));
}

Region Region::intersect(const Region& other) const {
  return Region(combine(spans_, other.spans_, [](bool a, bool b) { return a && b; }));
}

Region Region::intersect(const Rect& r) const {
  const Box box = ordered(r.left, r.top, r.right, r.bottom);
  std::vector<Span> out;
  for (const Span& s : spans_) {
    if (s.y < box.top || s.y >= box.bottom) continue;
    appendSpan(out, s.y, std::max<int64_t>(s.x0, box.left), std::min<int64_t>(s.x1, box.right));
  }
  return Region(std::move(out));
}

Rect Region::bounds() const {
  if (spans_.empty()) return Rect{};
  Rect r{spans_.front().x0, spans_.front().y, spans_.front().x1, spans_.back().y + 1};
  for (const Span& s : spans_) {
    r.left = std::min(r.left, s.x0);
    r.right = std::max(r.right, s.x1);
  }
  return r;
}

bool Region::contains(int x, int y) const {
  // The first span after (y, x); the one before it is the only candidate.
  auto after = std::upper_bound(spans_.begin(), spans_.end(), Span{y, x, x},
                                [](const Span& a, const Span& b) {
                                  return a.y != b.y ? a.y < b.y : a.x0 < b.x0;
                                });
  if (after == spans_.begin()) return false;
  const Span& s = *(after - 1);
  return s.y == y && x >= s.x0 && x < s.x1;
}

void copyRegion(Bitmap32& to, const Bitmap32& from, const Region& region) {
  if (&to == &from) return;
  const Rect clip = intersection(to.bounds(), from.bounds());
  for (const Span& s : region.spans()) {
    if (s.y < clip.top || s.y >= clip.bottom) continue;
    const int x0 = std::max(s.x0, clip.left);
    const int x1 = std::min(s.x1, clip.right);
    if (x1 <= x0) continue;
    std::memcpy(to.row(s.y) + x0, from.row(s.y) + x0, static_cast<size_t>(x1 - x0) * 4);
  }
}
