#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace platform {

// Thrown to a waiting caller when the owner thread stopped taking calls (its window closed).
class CallQueueClosed : public std::runtime_error {
 public:
  CallQueueClosed() : std::runtime_error("the owner thread no longer runs calls") {}
};

// Runs calls from other threads on one owner thread and lets the caller wait for them (the
// worker's "Synchronize"). The owner is woken by `wake` and runs what is queued with runPending().
// close() fails every waiting and later call, so a worker waiting while the owner shuts down
// gets an exception instead of a deadlock.
class CallQueue {
 public:
  explicit CallQueue(std::function<void()> wake);
  ~CallQueue();
  CallQueue(const CallQueue&) = delete;
  CallQueue& operator=(const CallQueue&) = delete;

  // Runs `call` on the owner thread and returns when it has run; rethrows what it threw. On the
  // owner thread itself the call runs at once. Throws CallQueueClosed when the queue is closed.
  void invoke(std::function<void()> call);

  // Owner thread: runs every queued call.
  void runPending();

  // Owner thread: no more calls; waiting callers are released with CallQueueClosed.
  void close();

  bool isOwnerThread() const { return std::this_thread::get_id() == owner_; }

 private:
  struct Request {
    std::function<void()> call;
    enum class State { Queued, Done, Abandoned } state = State::Queued;
    std::exception_ptr error;
  };

  std::function<void()> wake_;
  std::thread::id owner_;
  std::mutex mutex_;
  std::condition_variable finished_;
  std::deque<std::shared_ptr<Request>> queue_;
  bool closed_ = false;
};

}  // namespace platform
