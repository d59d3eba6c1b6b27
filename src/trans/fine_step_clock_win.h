#pragma once

#include <memory>

#include "trans/step_clock.h"

namespace trans {

// The step clock of one transition on Windows. Unless asked otherwise, Windows wakes a sleeping
// thread on its 15.6 ms tick, so every 9 ms step would last a whole tick. For the life of this
// clock, sleeps use a high-resolution waitable timer where the system has one, or else the
// system timer is asked for 1 ms periods (timeBeginPeriod), given back when the clock goes.
std::unique_ptr<StepClock> MakeFineStepClock();

}  // namespace trans
