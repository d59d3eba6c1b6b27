#pragma once

#include <vector>

#include "core/bitmap32.h"
#include "recording_target.h"
#include "trans/effect_context.h"

// Runs one effect family on a RecordingTarget that starts showing the old frame, with no
// pacing, and keeps the screen as it was after every step (the engine's final copy is not
// made, so the last screen is what the family itself drew).
class StepScreens {
 public:
  StepScreens(const Bitmap32& oldFrame, const Bitmap32& newFrame, int steps)
      : target(oldFrame), ctx(target, flags, newFrame, oldFrame, 0, 1) {
    flags.steps = steps;
    target.currentStep = [this] {
      keepScreensUpTo(ctx.stepIndex() - 1);
      return ctx.stepIndex();
    };
  }

  template <class Family>
  void run(Family family) {
    family(ctx);
    keepScreensUpTo(ctx.stepIndex());
  }

  int steps() const { return static_cast<int>(screens_.size()); }
  // The screen after step k, 1-based.
  const Bitmap32& afterStep(int k) const { return screens_.at(k - 1); }
  const Bitmap32& last() const { return target.screen; }

  RecordingTarget target;
  trans::TransitionFlags flags;
  trans::EffectContext ctx;

 private:
  void keepScreensUpTo(int step) {
    while (static_cast<int>(screens_.size()) < step) screens_.push_back(target.screen);
  }
  std::vector<Bitmap32> screens_;
};

// Two frames that differ in every pixel: a plain old frame and a patterned new one.
inline Bitmap32 plainFrame(int w, int h, uint32_t color = 0xFF102030u) { return Bitmap32(w, h, color); }

inline Bitmap32 patternFrame(int w, int h) {
  Bitmap32 b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      b.at(x, y) = 0xFF000000u | uint32_t((x * 7) & 0xFF) << 16 | uint32_t((y * 5) & 0xFF) << 8 | 0xC0u;
  return b;
}
