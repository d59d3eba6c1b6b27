#pragma once

#include <optional>

#include "core/region.h"

namespace trans {

// The rounded shape of one step of an ellipse variant: GDI's rounded rectangle
// (x1, y1, x2, y2) with corners rounded by an ellipse of ew x eh.
struct EllipseShape {
  int x1, y1, x2, y2, ew, eh;
  // The region is the frame outside the shape rather than the shape (the shrinking variant).
  bool outside = false;
  bool operator==(const EllipseShape&) const = default;
};

// The shape of step i of ellipse sub-effect 1-6 on a W x H frame with N steps (N >= 1);
// nothing for a step that reveals nothing or an unknown sub-effect.
std::optional<EllipseShape> EllipseStepShape(int effect, int width, int height, int steps, int i);

// The region of that step, cut to the frame; empty when the step has no shape.
Region EllipseStepRegion(int effect, int width, int height, int steps, int i);

// True when step i is the last one of the sub-effect (always true for an unknown one).
bool EllipsesDone(int effect, int steps, int i);

}  // namespace trans
