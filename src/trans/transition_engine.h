#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "core/bitmap32.h"
#include "core/random.h"
#include "trans/effect_context.h"
#include "trans/step_clock.h"
#include "trans/synchronizer.h"
#include "trans/transition_target.h"

namespace trans {

// Effect numbers below 0 or above 120 stand for a random effect 1..120.
int ResolveEffect(int effect, Random& random);

// Calls the family of effect 1..120 (the dispatch table) and lets it draw every step.
void RunEffect(EffectContext& ctx, int effect);

// The body of a transition on its context: resolves the effect, runs it (an empty frame has
// nothing to reveal) and makes the final copy unless it is suppressed. Returns the effect run.
int Execute(EffectContext& ctx, int effect);

// Shows the whole of `bitmap` on the target at once; an error of the target is ignored.
void CopyFrame(TransitionTarget& target, const Bitmap32& bitmap);

class TTransThread;

// Replaces what a target shows by a new frame, at once or through one of 120 effects drawn by
// one worker thread. Every member is called on the main thread; the worker's copies to the
// target run there too, from tasks posted to the dispatcher.
class TransitionEngine {
 public:
  // `stepClocks` makes each transition's step clock on its worker, destroyed when the worker
  // ends (a fine system timer is then held only while a transition runs); null: the system's.
  explicit TransitionEngine(Dispatcher& dispatcher, std::function<uint32_t()> seedSource = clockSeed,
                            StepClockSource stepClocks = {});
  ~TransitionEngine();
  TransitionEngine(const TransitionEngine&) = delete;
  TransitionEngine& operator=(const TransitionEngine&) = delete;

  // Effect 0 copies the frame at once on this thread and calls no handler. Any other effect
  // runs on a new worker; a previous worker still alive is first cut short (skip) and waited
  // for, its copies served meanwhile. `onTerminate` runs on the main thread, through the
  // dispatcher, after the worker has ended. With `wait` the call returns only after the
  // worker has ended, pumping the dispatcher meanwhile. A step count below 1 counts as 1.
  void StartTransition(TransitionTarget& target, const Bitmap32& bitmap, int effect, int interval,
                       int steps, bool wait, std::function<void()> onTerminate = {});

  // The shared flags: a host stops (stop, noFinalCopy) or cuts short (skip) the transition.
  TransitionFlags& flags() { return flags_; }
  bool TransRunning() const { return flags_.running.load(); }
  // The active worker (CurrentTrans), or null.
  const TTransThread* CurrentTrans() const { return currentTrans_.load(); }
  // The effect the latest worker ran, after the choice of a random one; 0 before any.
  int lastEffect() const { return lastEffect_.load(); }

  // Waits until the current worker has ended, serving its copies meanwhile.
  void waitForWorker();
  // For a host that goes away: the worker stops at once, makes no further copy (the one in
  // progress on the main thread cannot be, as this runs there too) and is joined; the
  // completion handlers of every transition started before are dropped, also those already
  // queued. Called by the destructor.
  void shutdown();

 private:
  friend class TTransThread;
  void reapWorker();

  Dispatcher& dispatcher_;
  std::function<uint32_t()> seedSource_;
  StepClockSource stepClocks_;
  TransitionFlags flags_;
  std::unique_ptr<TTransThread> worker_;
  std::atomic<const TTransThread*> currentTrans_{nullptr};
  std::atomic<int> lastEffect_{0};
  // Counts shutdowns; a completion handler runs only when none came after its start.
  std::shared_ptr<std::atomic<unsigned>> shutdowns_ = std::make_shared<std::atomic<unsigned>>(0);
};

}  // namespace trans
