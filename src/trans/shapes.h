#pragma once

#include <vector>

#include "core/rect.h"
#include "core/region.h"
#include "trans/region_reveal.h"

namespace trans {

struct Triangle {
  Point a, b, c;
  bool operator==(const Triangle&) const = default;
};

// A closed polygon region of the three corners, filled with the winding rule.
Region TriangleRgn(int x1, int y1, int x2, int y2, int x3, int y3);

// The triangles of step i of shape sub-effect 1-19 on a W x H frame with N steps (N >= 1);
// none for an unknown sub-effect.
std::vector<Triangle> ShapeTriangles(int effect, int width, int height, int steps, int i);

// The step index a shape loop draws when its counter is i: the same, except that the grid of
// triangles jumps to N + 1 (its last step) once past ceil(N/2).
int ShapeDrawnStep(int effect, int steps, int i);

// The step's triangles as pieces of its region: each distinct triangle shape is rasterised
// once and placed at each of its copies. The step reveals the union of the pieces.
// Movable, not copyable: the pieces point into the shapes, which a move keeps in place.
struct ShapePieces {
  std::vector<Region> shapes;
  std::vector<PlacedRegion> pieces;
  ShapePieces() = default;
  ShapePieces(ShapePieces&&) = default;
  ShapePieces& operator=(ShapePieces&&) = default;
};
ShapePieces ShapeStepPieces(int effect, int width, int height, int steps, int i);

}  // namespace trans
