/*
 * Passes one call at a time from a worker to the main thread. run stores a pointer to the call and
 * posts a serve task, then waits on the shared condition variable until serve has run the call and
 * recorded its exception, or until close. serveUntilEnded lets a main thread that waits for the
 * worker serve its calls itself.
 */
#include "trans/synchronizer.h"

#include <chrono>
#include <utility>

namespace trans {

void Synchronizer::run(const std::function<void()>& call) {
  {
    std::lock_guard lock(mutex_);
    if (closed_) throw TransitionAborted();
    pending_ = &call;
    // Reset for each call, so the done_ of the previous call cannot end this wait early.
    done_ = false;
    error_ = nullptr;
  }
  changed_.notify_all();
  // Posted outside the lock: a dispatcher may run the task at once.
  dispatcher_.post([self = shared_from_this()] { self->serve(); });

  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return done_ || closed_; });
  if (!done_) throw TransitionAborted();
  if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
}

void Synchronizer::markEnded() {
  {
    std::lock_guard lock(mutex_);
    ended_ = true;
  }
  changed_.notify_all();
}

void Synchronizer::serve() {
  const std::function<void()>* call;
  {
    std::lock_guard lock(mutex_);
    // The posted task and serveUntilEnded may both serve one call; whichever comes second finds
    // pending_ null and returns.
    if (!pending_ || closed_) return;
    call = std::exchange(pending_, nullptr);
  }
  // The worker waits until done_, so `call` stays valid while it runs.
  std::exception_ptr error;
  try {
    (*call)();
  } catch (...) {
    error = std::current_exception();
  }
  {
    std::lock_guard lock(mutex_);
    error_ = error;
    done_ = true;
  }
  changed_.notify_all();
}

void Synchronizer::serveUntilEnded(const std::function<void()>& idle) {
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      auto ready = [this] { return ended_ || (pending_ && !closed_); };
      // With idle, waking every millisecond lets idle pump the dispatcher even while no call is
      // pending.
      if (idle)
        changed_.wait_for(lock, std::chrono::milliseconds(1), ready);
      else
        changed_.wait(lock, ready);
      if (ended_) return;
    }
    serve();
    if (idle) idle();
  }
}

void Synchronizer::close() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
    pending_ = nullptr;
  }
  changed_.notify_all();
}

bool Synchronizer::closed() const {
  std::lock_guard lock(mutex_);
  return closed_;
}

}  // namespace trans
