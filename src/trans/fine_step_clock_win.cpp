#include "trans/fine_step_clock_win.h"

#include <thread>

#include "platform/handles.h"
#include "platform/win32.h"
// After the Windows headers, whose types it uses.
#include <mmsystem.h>

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace trans {

namespace {

class FineStepClock : public StepClock {
 public:
  FineStepClock()
      : timer_(CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                      TIMER_ALL_ACCESS)) {
    // Older systems refuse the flag; the period request then serves every Sleep of the process.
    if (!timer_) periodHeld_ = timeBeginPeriod(1) == TIMERR_NOERROR;
  }
  ~FineStepClock() override {
    if (periodHeld_) timeEndPeriod(1);
  }
  FineStepClock(const FineStepClock&) = delete;
  FineStepClock& operator=(const FineStepClock&) = delete;

  TimePoint now() override { return std::chrono::steady_clock::now(); }

  void sleep(std::chrono::milliseconds duration) override {
    if (timer_ && duration.count() > 0) {
      LARGE_INTEGER due;
      due.QuadPart = -10'000LL * duration.count();  // relative, in 100 ns units
      if (SetWaitableTimer(timer_.get(), &due, 0, nullptr, nullptr, FALSE) &&
          WaitForSingleObject(timer_.get(), INFINITE) == WAIT_OBJECT_0)
        return;
    }
    std::this_thread::sleep_for(duration);
  }

 private:
  platform::KernelHandle timer_;
  bool periodHeld_ = false;
};

}  // namespace

std::unique_ptr<StepClock> MakeFineStepClock() { return std::make_unique<FineStepClock>(); }

}  // namespace trans
