#pragma once

#include <cstdint>
#include <vector>

#include "core/bitmap32.h"
#include "recording_target.h"
#include "trans/effect_context.h"
#include "trans/families.h"
#include "trans/transition_engine.h"

namespace effect_run {

// Two frames that differ in every pixel, and whose pixels say where they came from.
inline Bitmap32 oldFrame(int w, int h) {
  Bitmap32 b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.at(x, y) = 0xFF000000u | uint32_t(y & 0x7FF) << 12 | uint32_t(x & 0xFFF);
  return b;
}
inline Bitmap32 newFrame(int w, int h) {
  Bitmap32 b = oldFrame(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.at(x, y) |= 0x800000u;
  return b;
}

// One transition run on the test's own thread with no pacing: the target starts showing the
// old frame and records every copy with the step it belongs to.
struct EffectRun {
  EffectRun(int w, int h, int steps, uint32_t seed = 1)
      : target(oldFrame(w, h)), ctx(target, flags, newFrame(w, h), oldFrame(w, h), 0, seed) {
    flags.steps = steps;
    target.currentStep = [this] { return ctx.stepIndex(); };
  }

  // The whole transition as the worker runs it, with its final copy.
  int execute(int effect) { return trans::Execute(ctx, effect); }
  // Only the family: no final copy.
  template <class Family>
  void family(Family f, int subEffect) { f(ctx, subEffect); }

  std::vector<Rect> dstRects() const {
    std::vector<Rect> r;
    for (const auto& c : target.copies) r.push_back(c.dst);
    return r;
  }
  int lastStep() const { return target.copies.empty() ? 0 : target.copies.back().step; }

  RecordingTarget target;
  trans::TransitionFlags flags;
  trans::EffectContext ctx;
};

}  // namespace effect_run
