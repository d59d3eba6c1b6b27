// Step pacing against a model of the system timer: a sleep wakes on the first timer tick at or
// after its due time, as Windows does (15.625 ms ticks unless a finer period is asked for, 1 ms
// with one). A zero-length sleep returns at once.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

#include "effect_run.h"
#include "queue_dispatcher.h"
#include "trans/step_clock.h"
#include "trans/transition_engine.h"

namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

constexpr microseconds kCoarseTick{15'625};
constexpr microseconds kFineTick{1'000};

class TimerModel : public trans::StepClock {
 public:
  explicit TimerModel(microseconds tick) : tick_(tick) {}

  TimePoint now() override { return TimePoint(now_); }
  void sleep(milliseconds duration) override {
    ++sleeps;
    if (duration.count() > 0) {
      const microseconds due = now_ + duration;
      now_ = (due + tick_ - microseconds(1)) / tick_ * tick_;
    }
    if (afterSleep) afterSleep(sleeps);
  }
  // The drawing of a step: time passes without a sleep.
  void draw(microseconds d) { now_ += d; }
  microseconds elapsed() const { return now_; }

  int sleeps = 0;
  std::function<void(int)> afterSleep;

 private:
  microseconds tick_;
  microseconds now_{0};
};

double ms(microseconds d) { return double(d.count()) / 1000.0; }

struct PacingRow {
  const char* what;
  microseconds tick;
  int intervalMs;
  microseconds drawing;
  double stepMs;  // what each step lasts under that timer
};

// Every step starts on a timer tick here (the previous step ended on one).
const PacingRow kPacing[] = {
    {"fine timer, 9 ms", kFineTick, 9, microseconds(0), 9.0},
    {"fine timer, 9 ms, drawing 4 ms", kFineTick, 9, microseconds(4'000), 9.0},
    {"coarse timer, 9 ms: a whole tick", kCoarseTick, 9, microseconds(0), 15.625},
    {"fine timer, drawing 12 ms: drawing and one sleep", kFineTick, 9, microseconds(12'000), 13.0},
    {"coarse timer, drawing 12 ms", kCoarseTick, 9, microseconds(12'000), 15.625},
    {"coarse timer, drawing 20 ms: two ticks", kCoarseTick, 9, microseconds(20'000), 31.25},
    {"interval 0: drawing only", kFineTick, 0, microseconds(3'000), 3.0},
    {"fine timer, 10 ms (the panel's preview)", kFineTick, 10, microseconds(500), 10.0},
};

TEST(WaitStep, EachStepLastsItsIntervalAndNeverLessThanItsDrawing) {
  constexpr int kSteps = 256;
  for (const PacingRow& row : kPacing) {
    SCOPED_TRACE(row.what);
    TimerModel timer(row.tick);
    for (int i = 0; i < kSteps; ++i) {
      const auto start = timer.now();
      timer.draw(row.drawing);
      trans::WaitStep(timer, start, milliseconds(row.intervalMs), [] { return false; });
    }
    EXPECT_DOUBLE_EQ(ms(timer.elapsed()), kSteps * row.stepMs);
    EXPECT_GE(timer.sleeps, kSteps);  // at least one sleep per step
  }
}

TEST(WaitStep, TheFineTimerKeepsA256StepTransitionWithinOneTickOfItsDesign) {
  // A speed-4 transition at 1024 px: 256 steps of 9 ms, 2.304 s designed.
  TimerModel fine(kFineTick), coarse(kCoarseTick);
  for (TimerModel* timer : {&fine, &coarse}) {
    for (int i = 0; i < 256; ++i) {
      const auto start = timer->now();
      timer->draw(microseconds(2'500));
      trans::WaitStep(*timer, start, milliseconds(9), [] { return false; });
    }
  }
  EXPECT_NEAR(ms(fine.elapsed()), 256 * 9.0, 1.0);
  // Without the finer period every step takes a whole tick: 1.7 times the design.
  EXPECT_NEAR(ms(coarse.elapsed()) / (256 * 9.0), 15.625 / 9.0, 0.01);
}

TEST(WaitStep, StopOrSkipEndsTheWaitAfterTheSleepThatSawIt) {
  struct Row {
    const char* what;
    microseconds tick;
    int raisedAfterSleep;
    double waitedMs;
  };
  const Row rows[] = {
      {"fine timer, raised in the 3rd sleep", kFineTick, 3, 3.0},
      {"fine timer, raised in the 1st sleep", kFineTick, 1, 1.0},
      {"coarse timer, raised in the 1st sleep", kCoarseTick, 1, 15.625},
  };
  for (bool skip : {false, true}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.what) + (skip ? ", skip" : ", stop"));
      trans::TransitionFlags flags;
      TimerModel timer(row.tick);
      timer.afterSleep = [&](int n) {
        if (n == row.raisedAfterSleep) (skip ? flags.skip : flags.stop).store(true);
      };
      const auto start = timer.now();
      trans::WaitStep(timer, start, milliseconds(9), [&] { return flags.stop || flags.skip; });
      EXPECT_DOUBLE_EQ(ms(timer.elapsed()), row.waitedMs);
      EXPECT_EQ(timer.sleeps, row.raisedAfterSleep);
    }
  }
}

TEST(WaitStep, ACancelledTransitionStillSleepsOncePerStep) {
  TimerModel timer(kFineTick);
  trans::WaitStep(timer, timer.now(), milliseconds(9), [] { return true; });
  EXPECT_EQ(timer.sleeps, 1);
  EXPECT_DOUBLE_EQ(ms(timer.elapsed()), 1.0);
}

// The family loops pace through the context: a whole effect under the fine timer lasts its
// steps times the interval (the object loop does not wait after its last step).
TEST(WaitStep, AWholeEffectUnderTheFineTimerLastsItsDesign) {
  TimerModel timer(kFineTick);
  RecordingTarget target(effect_run::oldFrame(1024, 8));
  trans::TransitionFlags flags;
  flags.steps = 256;
  trans::EffectContext ctx(target, flags, effect_run::newFrame(1024, 8), effect_run::oldFrame(1024, 8),
                           9, 1, timer);
  trans::RunEffect(ctx, 5);  // Slide From Left
  ASSERT_GE(ctx.stepIndex(), 256);
  EXPECT_DOUBLE_EQ(ms(timer.elapsed()), (ctx.stepIndex() - 1) * 9.0);
}

// The engine makes one clock per transition on its worker and lets it go before the end is
// announced, so a fine system timer is held only while a transition runs.
TEST(StepClocks, OneClockPerTransitionHeldOnlyWhileItRuns) {
  std::atomic<int> made{0}, live{0}, liveAtEnd{-1};
  struct CountedClock : TimerModel {
    explicit CountedClock(std::atomic<int>& live) : TimerModel(kFineTick), live_(live) { ++live_; }
    ~CountedClock() override { --live_; }
    std::atomic<int>& live_;
  };
  QueueDispatcher dispatcher;
  trans::TransitionEngine engine(dispatcher, [] { return 1u; }, [&]() -> std::unique_ptr<trans::StepClock> {
    ++made;
    return std::make_unique<CountedClock>(live);
  });
  RecordingTarget screen(effect_run::oldFrame(64, 48));
  const Bitmap32 frame = effect_run::newFrame(64, 48);
  std::atomic<int> seenWhileRunning{0};
  screen.onCopy = [&](const RecordingTarget::Copy&) { seenWhileRunning = std::max(seenWhileRunning.load(), live.load()); };
  for (int round = 1; round <= 2; ++round) {
    bool ended = false;
    engine.StartTransition(screen, frame, 115, 9, 16, true, [&] {
      liveAtEnd = live.load();
      ended = true;
    });
    dispatcher.pump();
    ASSERT_TRUE(ended);
    EXPECT_EQ(made, round);
    EXPECT_EQ(liveAtEnd, 0);
    EXPECT_EQ(seenWhileRunning, 1);
  }
  // Effect 0 runs no worker and takes no clock.
  engine.StartTransition(screen, frame, 0, 9, 16, false);
  EXPECT_EQ(made, 2);
}

}  // namespace
