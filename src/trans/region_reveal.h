#pragma once

#include <vector>

#include "core/rect.h"
#include "core/region.h"
#include "trans/effect_context.h"

namespace trans {

// The reveal shared by the region families: the work buffer starts as the old picture, each
// step paints the new frame into it inside the step's region, and the whole work buffer is
// shown every step, so the revealed area is the union of all regions so far.

// Fills the work buffer with the old picture; once, before the first step.
void StartRegionReveal(EffectContext& ctx);

// Paints the new frame into the work buffer inside `region` (cut to the frame; an empty
// region paints nothing), shows the whole work buffer and waits for the end of the step.
void RevealRegion(EffectContext& ctx, const Region& region);

// One piece of a step's region: a shape moved by whole pixels, so that the translated copies
// of one shape (a grid of equal triangles) are rasterised once.
struct PlacedRegion {
  const Region* shape;
  Point offset;
};

// The same for a step whose region is the union of `pieces`.
void RevealRegion(EffectContext& ctx, const std::vector<PlacedRegion>& pieces);
void RevealRegion(EffectContext& ctx, const std::vector<Region>& pieces);

// The union of `pieces` cut to `frame`, as spans sorted by row and x that neither overlap nor
// touch. Sorting the pieces' spans into rows joins many pieces in one pass, where joining them
// one region at a time costs a pass over the growing union per piece.
std::vector<Span> UnionSpans(const std::vector<PlacedRegion>& pieces, const Rect& frame);
std::vector<Span> UnionSpans(const std::vector<Region>& pieces, const Rect& frame);

}  // namespace trans
