#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "core/bitmap32.h"
#include "core/random.h"
#include "core/rect.h"
#include "trans/step_clock.h"
#include "trans/transition_target.h"

namespace trans {

// What an effect family sees of the running transition: the three frames, the step count,
// the synchronised copies to the target, step pacing and the stop and skip requests.
// Lives on the worker thread for the length of one transition.
class EffectContext {
 public:
  EffectContext(TransitionTarget& target, TransitionFlags& flags, Bitmap32 newFrame,
                Bitmap32 oldFrame, int intervalMs, uint32_t seed,
                StepClock& clock = systemStepClock());

  int width() const { return newFrame_.width(); }
  int height() const { return newFrame_.height(); }
  // N: the step count every effect derives its geometry from; never below 1, so no family
  // divides by zero.
  int steps() const { return std::max(flags_.steps.load(std::memory_order_relaxed), 1); }
  int intervalMs() const { return intervalMs_; }

  Bitmap32& newFrame() { return newFrame_; }
  Bitmap32& oldFrame() { return oldFrame_; }
  // Same size as the frame; its contents are undefined until an effect fills it.
  Bitmap32& work() { return work_; }

  void copyNewRect(const Rect& src, const Rect& dst) { copy(FrameSource::New, newFrame_, src, dst); }
  void copyOldRect(const Rect& src, const Rect& dst) { copy(FrameSource::Old, oldFrame_, src, dst); }
  void copyWorkRect(const Rect& src, const Rect& dst) { copy(FrameSource::Work, work_, src, dst); }
  void copyWorkFrame() { copyWorkRect(frameRect(), frameRect()); }
  Rect frameRect() const { return {0, 0, width(), height()}; }

  // Marks the start of a step; waitStep() then waits until the interval has passed since it.
  void beginStep();
  // How many steps have begun so far (for traces and tests).
  int stepIndex() const { return stepIndex_; }
  // Sleeps at least once, then until the interval since beginStep() is over or the
  // transition is asked to stop or skip (WaitStep).
  void waitStep();
  // True when the family must leave its step loop (stop or skip requested).
  bool cancelled() const {
    return flags_.stop.load(std::memory_order_relaxed) || flags_.skip.load(std::memory_order_relaxed);
  }

  Random& random() { return random_; }
  TransitionFlags& flags() { return flags_; }

 private:
  void copy(FrameSource which, const Bitmap32& source, const Rect& src, const Rect& dst) {
    target_.copy(which, source, src, dst);
  }

  TransitionTarget& target_;
  TransitionFlags& flags_;
  Bitmap32 newFrame_;
  Bitmap32 oldFrame_;
  Bitmap32 work_;
  int intervalMs_;
  Random random_;
  StepClock& clock_;
  StepClock::TimePoint stepStart_{};
  int stepIndex_ = 0;
};

}  // namespace trans
