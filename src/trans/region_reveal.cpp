#include "trans/region_reveal.h"

#include <utility>

#include "core/draw.h"

namespace trans {

void StartRegionReveal(EffectContext& ctx) {
  copyRect(ctx.work(), ctx.frameRect(), ctx.oldFrame(), ctx.frameRect());
}

void RevealRegion(EffectContext& ctx, const Region& region) {
  if (!region.empty()) copyRegion(ctx.work(), ctx.newFrame(), region.intersect(ctx.frameRect()));
  ctx.copyWorkFrame();
  ctx.waitStep();
}

Region UniteAll(std::vector<Region> pieces) {
  if (pieces.empty()) return {};
  while (pieces.size() > 1) {
    size_t kept = 0;
    for (size_t k = 0; k < pieces.size(); k += 2)
      pieces[kept++] = k + 1 < pieces.size() ? pieces[k].unite(pieces[k + 1]) : std::move(pieces[k]);
    pieces.resize(kept);
  }
  return std::move(pieces.front());
}

}  // namespace trans
