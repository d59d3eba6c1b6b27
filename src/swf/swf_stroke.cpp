#include "swf/swf_stroke.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace swf {

namespace {

constexpr double kTolerance = 0.05;  // pixels between a round piece or a curve and its polygon

Point operator+(Point p, Point q) { return {p.x + q.x, p.y + q.y}; }
Point operator-(Point p, Point q) { return {p.x - q.x, p.y - q.y}; }
Point operator*(Point p, double s) { return {p.x * s, p.y * s}; }
double dot(Point p, Point q) { return p.x * q.x + p.y * q.y; }
double cross(Point p, Point q) { return p.x * q.y - p.y * q.x; }
double length(Point p) { return std::sqrt(dot(p, p)); }
bool same(Point p, Point q) { return p.x == q.x && p.y == q.y; }

class Pieces {
 public:
  Pieces(double halfWidth, Rasterizer& raster) : half_(halfWidth), raster_(raster) {
    const double step = half_ > kTolerance ? std::acos(1 - kTolerance / half_) : 1;
    const int sides = std::clamp(static_cast<int>(std::ceil(std::numbers::pi / step)), 8, 256);
    // Corners a little outside the circle, so the polygon has the disc's own area.
    const double slice = 2 * std::numbers::pi / sides;
    const double radius = half_ * std::sqrt(slice / std::sin(slice));
    for (int i = 0; i < sides; ++i) {
      circle_.push_back({std::cos(i * slice) * radius, std::sin(i * slice) * radius});
    }
  }

  void segment(Point p0, Point p1) {
    const Point n = normal(p0, p1);
    polygon({p0 + n, p1 + n, p1 - n, p0 - n});
  }

  void disc(Point centre) {
    points_.clear();
    for (const Point& offset : circle_) points_.push_back(centre + offset);
    raster_.addPolygon(points_);
  }

  // The cap at `end`, of a line that arrives there from `from`.
  void cap(Point from, Point end, LineStyle::Cap style) {
    if (style == LineStyle::Cap::Round) {
      disc(end);
    } else if (style == LineStyle::Cap::Square) {
      const Point n = normal(from, end);
      const Point out = (end - from) * (half_ / length(end - from));
      polygon({end + n, end + n + out, end - n + out, end - n});
    }
  }

  // The corner at v between the segments from `in` and to `out`.
  void join(Point in, Point v, Point out, const LineStyle& style) {
    const Point u0 = (v - in) * (1 / length(v - in)), u1 = (out - v) * (1 / length(out - v));
    const double turn = cross(u0, u1), along = dot(u0, u1);
    // A turn so slight that the gap it leaves is far below a pixel (the corners of a flattened curve).
    if (along > 0 && std::abs(turn) * half_ < 0.02) return;
    // The miter's length over the line's width is 1 / cos(half the angle between the normals);
    // where a bevel is within the tolerance of the round join, it stands in for the disc.
    const double cosHalf = std::sqrt(std::max(0.0, (1 + along) / 2));
    if (style.join == LineStyle::Join::Round && half_ * (1 - cosHalf) > kTolerance) {
      disc(v);
      return;
    }
    const double side = turn > 0 ? -1 : 1;  // the outside of the corner
    const Point a = v + normal(in, v) * side, b = v + normal(v, out) * side;
    if (style.join == LineStyle::Join::Miter && cosHalf > 1e-6 && 1 / cosHalf <= style.miterLimit) {
      const Point tip = v + (normal(in, v) + normal(v, out)) * (side / (1 + along));
      polygon({v, a, tip, b});
    } else {
      polygon({v, a, b});
    }
  }

 private:
  Point normal(Point p0, Point p1) const {
    const Point d = p1 - p0;
    const double len = length(d);
    return {-d.y / len * half_, d.x / len * half_};
  }

  void polygon(std::initializer_list<Point> corners) {
    points_.assign(corners);
    raster_.addPolygon(points_);
  }

  double half_;
  Rasterizer& raster_;
  std::vector<Point> circle_;
  std::vector<Point> points_;
};

}  // namespace

std::vector<Polyline> strokePolylines(const std::vector<Edge>& edges, const Matrix& toPixels) {
  std::vector<Polyline> lines;
  const Edge* previous = nullptr;
  Point first{};
  std::vector<Point> curve;
  for (const Edge& e : edges) {
    const Point start = apply(toPixels, e.x0, e.y0), end = apply(toPixels, e.x1, e.y1);
    if (!previous || previous->x1 != e.x0 || previous->y1 != e.y0) {
      lines.push_back({{start}, false});
      first = {static_cast<double>(e.x0), static_cast<double>(e.y0)};
    }
    std::vector<Point>& points = lines.back().points;
    curve.clear();
    if (e.curved) {
      flattenQuad(start, apply(toPixels, e.cx, e.cy), end, kTolerance, curve);
    } else {
      curve.push_back(end);
    }
    for (const Point& p : curve) {
      if (!same(p, points.back())) points.push_back(p);
    }
    lines.back().closed = e.x1 == first.x && e.y1 == first.y && points.size() > 2;
    previous = &e;
  }
  for (Polyline& line : lines) {
    // The closing point repeats the first; a closed line lists each corner once.
    if (line.closed && same(line.points.front(), line.points.back())) line.points.pop_back();
    if (line.closed && line.points.size() < 3) line.closed = false;
  }
  return lines;
}

double strokeWidth(const LineStyle& style, const Matrix& toPixels) {
  const double width = style.width * meanScale(toPixels);
  return std::isfinite(width) ? std::clamp(width, 1.0, 1e6) : 1.0;
}

void addStroke(const Polyline& line, double width, const LineStyle& style, Rasterizer& raster) {
  const std::vector<Point>& p = line.points;
  if (p.empty()) return;
  Pieces pieces(width / 2, raster);
  const size_t n = p.size();
  if (n == 1) {  // a dot: what its caps make of it
    if (style.startCap == LineStyle::Cap::Round) {
      pieces.disc(p[0]);
    } else if (style.startCap == LineStyle::Cap::Square) {
      pieces.cap({p[0].x - 1, p[0].y}, p[0], style.startCap);
      pieces.cap({p[0].x + 1, p[0].y}, p[0], style.startCap);
    }
    return;
  }
  for (size_t i = 0; i + 1 < n && !raster.full(); ++i) pieces.segment(p[i], p[i + 1]);
  for (size_t i = 1; i + 1 < n && !raster.full(); ++i) pieces.join(p[i - 1], p[i], p[i + 1], style);
  if (line.closed) {
    pieces.segment(p[n - 1], p[0]);
    pieces.join(p[n - 2], p[n - 1], p[0], style);
    pieces.join(p[n - 1], p[0], p[1], style);
  } else {
    pieces.cap(p[1], p[0], style.startCap);
    pieces.cap(p[n - 2], p[n - 1], style.endCap);
  }
}

}  // namespace swf
