#include "trans/effect_context.h"

#include <algorithm>
#include <thread>

namespace trans {

EffectContext::EffectContext(TransitionTarget& target, TransitionFlags& flags, Bitmap32 newFrame,
                             Bitmap32 oldFrame, int intervalMs, uint32_t seed)
    : target_(target),
      flags_(flags),
      newFrame_(std::move(newFrame)),
      oldFrame_(std::move(oldFrame)),
      work_(newFrame_.width(), newFrame_.height()),
      intervalMs_(std::max(intervalMs, 0)),
      random_(seed) {}

void EffectContext::beginStep() {
  stepStart_ = std::chrono::steady_clock::now();
  ++stepIndex_;
}

void EffectContext::waitStep() {
  const auto interval = std::chrono::milliseconds(intervalMs_);
  const auto slice = std::chrono::milliseconds(std::min(intervalMs_, 1));
  do {
    std::this_thread::sleep_for(slice);
  } while (std::chrono::steady_clock::now() - stepStart_ < interval && !cancelled());
}

}  // namespace trans
