#pragma once

#include <vector>

#include "core/rect.h"
#include "core/region.h"
#include "trans/effect_context.h"

namespace trans {

// The reveal shared by the region families: the work buffer starts as the old picture, each
// step paints the new frame into it inside the step's region, so the revealed area is the union
// of all regions so far. A step paints and shows only what it changes: the pixels of its region
// not revealed before. The one copy a step makes may thus be empty, and it is small for a region
// that grows slowly.
// One piece of a step's region: a shape moved by whole pixels, so that the translated copies
// of one shape (a grid of equal triangles) are rasterised once.
struct PlacedRegion {
  const Region* shape;
  Point offset;
};

class RegionReveal {
 public:
  // Fills the work buffer with the old picture; before the first step.
  explicit RegionReveal(EffectContext& ctx);

  // Paints the new frame into the work buffer inside the step's region (cut to the frame; an
  // empty region paints nothing), shows what changed and waits for the end of the step.
  void step(const Region& region);
  // The same for a step whose region is the union of `pieces`.
  void step(const std::vector<PlacedRegion>& pieces);
  void step(const std::vector<Region>& pieces);

 private:
  void reveal(const std::vector<Span>& region);

  EffectContext& ctx_;
  std::vector<Span> revealed_;  // every pixel painted so far
};

// The parts of the spans of `current` that no span of `previous` covers; both sorted by row and
// x, neither overlapping within itself. The result is sorted the same way.
std::vector<Span> SpansOutside(const std::vector<Span>& current, const std::vector<Span>& previous);

// The union of two such span lists, sorted the same way, joining what overlaps or touches.
std::vector<Span> UniteSpans(const std::vector<Span>& a, const std::vector<Span>& b);

// The smallest rectangle holding every span; empty for none.
Rect SpanBounds(const std::vector<Span>& spans);

// The union of `pieces` cut to `frame`, as spans sorted by row and x that neither overlap nor
// touch. Sorting the pieces' spans into rows joins many pieces in one pass, where joining them
// one region at a time costs a pass over the growing union per piece.
std::vector<Span> UnionSpans(const std::vector<PlacedRegion>& pieces, const Rect& frame);
std::vector<Span> UnionSpans(const std::vector<Region>& pieces, const Rect& frame);

}  // namespace trans
