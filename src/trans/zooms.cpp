#include <vector>

#include "core/draw.h"
#include "trans/families.h"
#include "trans/zoom.h"

namespace trans {

namespace {

// Advances every zoom and shows it: the source scaled into the zoom's rectangle of the work
// buffer, then that rectangle copied to the target. True while any zoom has steps left.
bool StepZooms(EffectContext& ctx, std::vector<TZoom>& zooms) {
  bool more = false;
  for (TZoom& zoom : zooms) {
    more |= zoom.Step();
    // An empty rectangle (the first steps on a frame narrower than N) shows nothing.
    const Rect shown = intersection(zoom.dstRect(), ctx.frameRect());
    if (shown.isEmpty()) continue;
    drawScaled(ctx.work(), zoom.dstRect(), ctx.newFrame(), zoom.srcRect());
    ctx.copyWorkRect(shown, shown);
  }
  return more;
}

}  // namespace

void DoZooms(EffectContext& ctx, int effect) {
  std::vector<TZoom> zooms = makeZooms(effect, ctx.width(), ctx.height(), ctx.steps());
  if (zooms.empty()) return;
  for (;;) {
    ctx.beginStep();
    const bool more = StepZooms(ctx, zooms);
    if (!more || ctx.cancelled()) break;
    ctx.waitStep();
  }
}

}  // namespace trans
