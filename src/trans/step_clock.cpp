/*
 * Supplies the shared system step clock and the wait that ends each step: it sleeps in short
 * slices until the step's interval has passed since its start or the transition is cancelled.
 */
#include "trans/step_clock.h"

#include <algorithm>
#include <thread>

namespace trans {

namespace {

class SystemStepClock : public StepClock {
 public:
  TimePoint now() override { return std::chrono::steady_clock::now(); }
  void sleep(std::chrono::milliseconds duration) override { std::this_thread::sleep_for(duration); }
};

}  // namespace

StepClock& systemStepClock() {
  static SystemStepClock clock;
  return clock;
}

void WaitStep(StepClock& clock, StepClock::TimePoint stepStart, std::chrono::milliseconds interval,
              const std::function<bool()>& cancelled) {
  // With a zero interval the slice is 0 ms, so the loop sleeps once and leaves at the first check.
  const auto slice = std::min(interval, std::chrono::milliseconds(1));
  do {
    clock.sleep(slice);
  } while (clock.now() - stepStart < interval && !cancelled());
}

}  // namespace trans
