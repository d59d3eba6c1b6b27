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

// The union of `pieces`, merged pairwise so that joining many small pieces stays linear in
// their spans times the depth of the merge, not quadratic.
Region UniteAll(std::vector<Region> pieces);

}  // namespace trans
