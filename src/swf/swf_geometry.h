#pragma once

#include <optional>
#include <vector>

#include "swf/swf_shape.h"

// Plane geometry of the canvas: matrices and curve flattening, in double precision.

namespace swf {

struct Point {
  double x = 0, y = 0;
};

inline Point apply(const Matrix& m, double x, double y) {
  return {m.a * x + m.c * y + m.tx, m.b * x + m.d * y + m.ty};
}

// The matrix that applies `inner` first, then `outer`.
Matrix multiply(const Matrix& outer, const Matrix& inner);

// Nothing for a matrix that flattens the plane (or holds a non-finite value).
std::optional<Matrix> invert(const Matrix& m);

// How much the matrix scales lengths on average (the square root of its area scale).
double meanScale(const Matrix& m);

// Appends points along the quadratic curve p0 -> p1 through control point c, without p0 and
// with p1 last, close enough that no point of the curve is more than `tolerance` from the
// polyline.
void flattenQuad(Point p0, Point c, Point p1, double tolerance, std::vector<Point>& out);

}  // namespace swf
