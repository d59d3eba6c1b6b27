/*
 * beginStep records the clock time and counts the step; waitStep passes that time, the interval
 * and cancelled() to WaitStep, so a stop or skip cuts the wait short.
 */
#include "trans/effect_context.h"

#include <algorithm>

namespace trans {

EffectContext::EffectContext(TransitionTarget& target, TransitionFlags& flags, Bitmap32 newFrame,
                             Bitmap32 oldFrame, int intervalMs, uint32_t seed, StepClock& clock)
    : target_(target),
      flags_(flags),
      newFrame_(std::move(newFrame)),
      oldFrame_(std::move(oldFrame)),
      work_(newFrame_.width(), newFrame_.height()),
      intervalMs_(std::max(intervalMs, 0)),
      random_(seed),
      clock_(clock) {}

void EffectContext::beginStep() {
  stepStart_ = clock_.now();
  ++stepIndex_;
}

void EffectContext::waitStep() {
  WaitStep(clock_, stepStart_, std::chrono::milliseconds(intervalMs_), [this] { return cancelled(); });
}

}  // namespace trans
