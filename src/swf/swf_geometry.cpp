#include "swf/swf_geometry.h"

#include <algorithm>
#include <cmath>

namespace swf {

Matrix multiply(const Matrix& outer, const Matrix& inner) {
  return {outer.a * inner.a + outer.c * inner.b,
          outer.b * inner.a + outer.d * inner.b,
          outer.a * inner.c + outer.c * inner.d,
          outer.b * inner.c + outer.d * inner.d,
          outer.a * inner.tx + outer.c * inner.ty + outer.tx,
          outer.b * inner.tx + outer.d * inner.ty + outer.ty};
}

std::optional<Matrix> invert(const Matrix& m) {
  const double det = m.a * m.d - m.b * m.c;
  if (!std::isfinite(det) || !std::isfinite(m.tx) || !std::isfinite(m.ty)) return std::nullopt;
  // Relative to the matrix's own size, so a tiny but regular matrix still inverts.
  const double size = std::max({std::abs(m.a), std::abs(m.b), std::abs(m.c), std::abs(m.d)});
  if (size == 0 || std::abs(det) <= 1e-12 * size * size) return std::nullopt;
  const double a = m.d / det, b = -m.b / det, c = -m.c / det, d = m.a / det;
  return Matrix{a, b, c, d, -(a * m.tx + c * m.ty), -(b * m.tx + d * m.ty)};
}

double meanScale(const Matrix& m) { return std::sqrt(std::abs(m.a * m.d - m.b * m.c)); }

void flattenQuad(Point p0, Point c, Point p1, double tolerance, std::vector<Point>& out) {
  // Split evenly into n pieces: the second derivative is 2 (p0 - 2c + p1) all along, so each
  // chord is at most |p0 - 2c + p1| / (4 n^2) from its piece of curve.
  const double ddx = p0.x - 2 * c.x + p1.x, ddy = p0.y - 2 * c.y + p1.y;
  const double bend = std::sqrt(ddx * ddx + ddy * ddy);
  constexpr int kMaxPieces = 256;  // a bound for absurd coordinates, far beyond any screen
  int pieces = 1;
  if (bend > 4 * tolerance) {
    const double n = std::ceil(std::sqrt(bend / (4 * tolerance)));
    pieces = std::isfinite(n) ? static_cast<int>(std::min<double>(n, kMaxPieces)) : kMaxPieces;
  }
  for (int i = 1; i < pieces; ++i) {
    const double t = static_cast<double>(i) / pieces, u = 1 - t;
    out.push_back({u * u * p0.x + 2 * u * t * c.x + t * t * p1.x,
                   u * u * p0.y + 2 * u * t * c.y + t * t * p1.y});
  }
  out.push_back(p1);
}

}  // namespace swf
