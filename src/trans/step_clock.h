#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace trans {

// The clock and the sleep that pace a transition's steps. A host may give the engine one that
// asks the system for a finer timer while a transition runs (one clock per transition, released
// with it); tests give one that models a coarse or a fine system timer.
class StepClock {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  virtual ~StepClock() = default;
  virtual TimePoint now() = 0;
  // Sleeps about `duration`; how long exactly depends on the system's timer.
  virtual void sleep(std::chrono::milliseconds duration) = 0;
};

// steady_clock and std::this_thread::sleep_for, with whatever timer the system runs.
StepClock& systemStepClock();

// Makes the clock of one transition, on its worker; null means the system clock.
using StepClockSource = std::function<std::unique_ptr<StepClock>()>;

// The wait after a step's drawing: sleeps Min(interval, 1) ms at least once, then again until
// `interval` has passed since `stepStart` or `cancelled()` holds. A step thus lasts at least
// its interval and never less than its drawing; a stop or skip is seen within one sleep.
void WaitStep(StepClock& clock, StepClock::TimePoint stepStart, std::chrono::milliseconds interval,
              const std::function<bool()>& cancelled);

}  // namespace trans
