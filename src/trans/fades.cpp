#include <algorithm>
#include <cstdint>
#include <iterator>

#include "core/draw.h"
#include "trans/families.h"
#include "trans/fold_fade.h"
#include "trans/moving.h"

namespace trans {

namespace {

// --- Crossfade and fade to black -------------------------------------------------------------

// v runs 1..254: the blend level of one step.
void drawCrossfade(EffectContext& ctx, int v) {
  blendInto(ctx.work(), ctx.oldFrame(), ctx.newFrame(), static_cast<uint8_t>(v));
}

// The old picture darkens to black over the first half, the new one rises from black over
// the second; v = 127 is a black frame.
void drawFadeThroughBlack(EffectContext& ctx, int v) {
  fillRect(ctx.work(), ctx.frameRect(), 0);
  const bool darkening = v < 127;
  const int alpha = darkening ? 255 - 2 * v : std::min(255, 2 * (v - 127));
  if (alpha == 0) return;
  blendOver(ctx.work(), 0, 0, darkening ? ctx.oldFrame() : ctx.newFrame(),
            static_cast<uint8_t>(alpha));
}

using FadeDraw = void (*)(EffectContext&, int);
constexpr FadeDraw kFades[] = {drawCrossfade, drawFadeThroughBlack};  // 115, 116

// The blend level climbs by 765 div N per step (at least 1), so a fade takes about N / 3
// steps. N below 1 counts as 1: the fade then has no step and the final copy completes it.
int fadeIncrement(int steps) { return std::max(765 / std::max(steps, 1), 1); }

// --- Fade unfolds ----------------------------------------------------------------------------

// A strip uncovers the new picture from one edge while a band one tenth of the frame wide
// runs just ahead of it, its opaque edge against the strip.
struct FadeUnfoldRow {
  bool vertical;     // the strip moves down or up instead of right or left
  bool fromFarEdge;  // the strip starts at the right or bottom edge
  RampKind kind;
};

constexpr FadeUnfoldRow kFadeUnfolds[] = {
    {false, false, RampKind::OpaqueLeft},   // 117 Fade Unfold From Left
    {false, true, RampKind::OpaqueRight},   // 118 Fade Unfold From Right
    {true, false, RampKind::OpaqueTop},     // 119 Fade Unfold From Up
    {true, true, RampKind::OpaqueBottom},   // 120 Fade Unfold From Bottom
};

int ceilDiv(int a, int b) { return (a + b - 1) / b; }

struct FadeUnfold {
  TFold strip;
  TFoldFade band;
};

// Geometry along the direction of travel (length L = W or H, N steps), then turned into x/y.
FadeUnfold makeFadeUnfold(const FadeUnfoldRow& row, int width, int height, int steps) {
  const int length = row.vertical ? height : width;
  const int across = row.vertical ? width : height;
  const double move = double(length) / steps;
  const int stripExtent = ceilDiv(length, steps);
  const int bandExtent = ceilDiv(length, 10);

  double stripPos = 0, bandPos = stripExtent, sign = 1;
  int stripLen = stripExtent, stripSteps = steps;
  if (row.fromFarEdge) {
    stripPos = length;
    stripLen = -stripExtent;
    stripSteps = steps + 1;
    bandPos = length - stripExtent - bandExtent;
    sign = -1;
  }
  if (row.vertical)
    return {TFold(0, stripPos, across, stripLen, stripSteps, 0, sign * move, width, height),
            TFoldFade(0, bandPos, across, bandExtent, steps, 0, sign * move, width, height,
                      row.kind)};
  return {TFold(stripPos, 0, stripLen, across, stripSteps, sign * move, 0, width, height),
          TFoldFade(bandPos, 0, bandExtent, across, steps, sign * move, 0, width, height,
                    row.kind)};
}

// Shows the strip's new slice, then composes the band over the old picture in the work
// buffer and shows it. True while the strip has steps left.
bool StepFadeUnfolds(EffectContext& ctx, FadeUnfold& unfold) {
  const bool more = unfold.strip.Step();
  if (!unfold.strip.rect().isEmpty())
    ctx.copyNewRect(unfold.strip.rect(), unfold.strip.drawRect());
  unfold.band.Step();  // the band may run out first; it then repeats its last rectangle
  if (!unfold.band.rect().isEmpty()) {
    unfold.band.draw(ctx.work(), ctx.newFrame(), ctx.oldFrame());
    ctx.copyWorkRect(unfold.band.rect(), unfold.band.drawRect());
  }
  return more;
}

}  // namespace

void DoFades(EffectContext& ctx, int effect) {
  if (effect < 1 || effect > int(std::size(kFades))) return;
  const FadeDraw draw = kFades[effect - 1];
  // Opaque pixels, so the master alpha alone sets each step's blend.
  setAlpha(ctx.newFrame(), 255);
  if (draw == drawFadeThroughBlack) setAlpha(ctx.oldFrame(), 255);
  const int d = fadeIncrement(ctx.steps());
  for (int v = d; v < 255 && !ctx.cancelled(); v += d) {
    ctx.beginStep();
    draw(ctx, v);
    ctx.copyWorkFrame();
    ctx.waitStep();
  }
}

void DoFadeUnfolds(EffectContext& ctx, int effect) {
  if (effect < 1 || effect > int(std::size(kFadeUnfolds))) return;
  FadeUnfold unfold =
      makeFadeUnfold(kFadeUnfolds[effect - 1], ctx.width(), ctx.height(), std::max(ctx.steps(), 1));
  for (;;) {
    ctx.beginStep();
    const bool more = StepFadeUnfolds(ctx, unfold);
    if (!more || ctx.cancelled()) break;
    ctx.waitStep();
  }
}

}  // namespace trans
