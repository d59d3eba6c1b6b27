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

// The outline of one polyline as closed loops of points: the offset on each side with the
// corners and caps between. It equals, winding for winding, the union of a rectangle per
// segment and a join piece per corner (so overlaps still count once under the non-zero rule):
// on a corner's inner side the offset runs back through the corner point, which closes the
// segments' rectangles there, and on its outer side the join fills the gap.
class Outline {
 public:
  Outline(double halfWidth, const LineStyle& style, Rasterizer& raster)
      : half_(halfWidth), style_(style), raster_(raster) {
    const double step = half_ > kTolerance ? std::acos(1 - kTolerance / half_) : 1;
    sides_ = std::clamp(static_cast<int>(std::ceil(std::numbers::pi / step)), 8, 256);
  }

  void add(const Polyline& line) {
    const std::vector<Point>& p = line.points;
    if (p.size() == 1) return point(p[0]);
    reversed_.assign(p.rbegin(), p.rend());
    loop_.clear();
    if (line.closed) {
      side(p, true);
      emit();
      side(reversed_, true);
      emit();
      return;
    }
    side(p, false);
    cap(p[p.size() - 2], p.back(), style_.endCap);
    side(reversed_, false);
    cap(p[1], p[0], style_.startCap);
    emit();
  }

 private:
  // The offset at the left of the path q (right of it in screen terms), with its corners; a
  // closed path's corners include the one where it closes.
  void side(const std::vector<Point>& q, bool closed) {
    const size_t n = q.size();
    if (!closed) loop_.push_back(q[0] + normal(q[0], q[1]));
    for (size_t i = closed ? 0 : 1; i < (closed ? n : n - 1); ++i) {
      corner(q[(i + n - 1) % n], q[i], q[(i + 1) % n]);
    }
    if (!closed) loop_.push_back(q[n - 1] + normal(q[n - 2], q[n - 1]));
  }

  void corner(Point in, Point v, Point out) {
    const Point n0 = normal(in, v), n1 = normal(v, out);
    const Point a = v + n0, b = v + n1;
    const Point u0 = (v - in) * (1 / length(v - in)), u1 = (out - v) * (1 / length(out - v));
    const double turn = cross(u0, u1), along = dot(u0, u1);
    loop_.push_back(a);
    // A turn so slight that the gap it leaves is far below a pixel (the corners of a flattened curve).
    if (!(along > 0 && std::abs(turn) * half_ < 0.02)) {
      if (turn < 0) {
        loop_.push_back(v);  // the inner side
      } else {
        join(v, n0, n1, along);
      }
    }
    loop_.push_back(b);
  }

  // The outer side of a corner, between v + n0 and v + n1 (both already in the loop or next).
  void join(Point v, Point n0, Point n1, double along) {
    // The miter's length over the line's width is 1 / cos(half the angle between the normals);
    // where a bevel is within the tolerance of the round join, it stands in for the arc.
    const double cosHalf = std::sqrt(std::max(0.0, (1 + along) / 2));
    if (style_.join == LineStyle::Join::Round && half_ * (1 - cosHalf) > kTolerance) {
      arc(v, n0, std::atan2(cross(n0, n1), dot(n0, n1)));
    } else if (style_.join == LineStyle::Join::Miter && cosHalf > 1e-6 && 1 / cosHalf <= style_.miterLimit) {
      loop_.push_back(v + (n0 + n1) * (1 / (1 + along)));
    }
  }

  // Between `end` + n and `end` - n, for a line that arrives at `end` from `from`.
  void cap(Point from, Point end, LineStyle::Cap style) {
    const Point n = normal(from, end);
    if (style == LineStyle::Cap::Round) {
      arc(end, n, cross(n, end - from) > 0 ? std::numbers::pi : -std::numbers::pi);
    } else if (style == LineStyle::Cap::Square) {
      const Point ahead = (end - from) * (half_ / length(end - from));
      loop_.push_back(end + n + ahead);
      loop_.push_back(end - n + ahead);
    }
  }

  // The points strictly inside the arc around `centre` from centre + start, turning by `angle`;
  // a little outside the circle, so that the polygon keeps the round piece's area.
  void arc(Point centre, Point start, double angle) {
    if (!std::isfinite(angle)) return;  // from points too far apart for the arithmetic
    const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(angle) * sides_ / (2 * std::numbers::pi))));
    const double slice = angle / steps;
    const double grow = std::abs(slice) > 1e-9 ? std::sqrt(std::abs(slice) / std::sin(std::abs(slice))) : 1;
    for (int i = 1; i < steps; ++i) {
      const double c = std::cos(slice * i), s = std::sin(slice * i);
      loop_.push_back(centre + Point{start.x * c - start.y * s, start.x * s + start.y * c} * grow);
    }
  }

  // A lone point: what its caps make of it (a disc, a square or nothing).
  void point(Point p) {
    if (style_.startCap == LineStyle::Cap::None) return;
    loop_.clear();
    if (style_.startCap == LineStyle::Cap::Round) {
      loop_.push_back(p + Point{half_, 0});
      arc(p, {half_, 0}, std::numbers::pi);
      loop_.push_back(p - Point{half_, 0});
      arc(p, {-half_, 0}, std::numbers::pi);
    } else {
      for (const Point corner : {Point{1, 1}, Point{-1, 1}, Point{-1, -1}, Point{1, -1}}) loop_.push_back(p + corner * half_);
    }
    // Wound as the outlines are (see `normal`).
    double twiceArea = 0;
    for (size_t i = 0, j = loop_.size() - 1; i < loop_.size(); j = i++) twiceArea += cross(loop_[j], loop_[i]);
    if (twiceArea < 0) std::reverse(loop_.begin(), loop_.end());
    emit();
  }

  // The offset of the side that outlines wind along: every loop winds the same way, so that
  // the loops of crossing lines add up instead of cancelling.
  Point normal(Point p0, Point p1) const {
    const Point d = p1 - p0;
    const double len = length(d);
    return {d.y / len * half_, -d.x / len * half_};
  }

  void emit() {
    for (size_t i = 0; i < loop_.size(); ++i) raster_.addLine(loop_[i], loop_[(i + 1) % loop_.size()]);
    loop_.clear();
  }

  double half_;
  const LineStyle& style_;
  Rasterizer& raster_;
  int sides_ = 8;
  std::vector<Point> loop_, reversed_;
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
  if (line.points.empty()) return;
  Outline(width / 2, style, raster).add(line);
}

}  // namespace swf
