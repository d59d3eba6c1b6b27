#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

namespace trans {

// Runs tasks on the main thread: the host posts them into its message loop.
class Dispatcher {
 public:
  virtual ~Dispatcher() = default;
  // Queues `task` to run later on the main thread, in order. Called from the worker, until the
  // engine's shutdown() has returned.
  virtual void post(std::function<void()> task) = 0;
  // Serves the main thread's pending messages once; the waiting start calls it in a loop.
  virtual void pump() {}
};

// Thrown on the worker when its synchronised call can no longer be made (the host shut down).
struct TransitionAborted : std::exception {
  const char* what() const noexcept override { return "transition aborted"; }
};

// Hands calls of one worker to the main thread and waits for them, as Synchronize does. The main
// thread runs a call from the task posted for it, or at once while it waits for that worker
// itself, so waiting for a worker never deadlocks. Once closed, the waiting call and every later
// one fail at once without running.
class Synchronizer : public std::enable_shared_from_this<Synchronizer> {
 public:
  explicit Synchronizer(Dispatcher& dispatcher) : dispatcher_(dispatcher) {}

  // Worker: runs `call` on the main thread and returns after it; rethrows what it threw.
  // Throws TransitionAborted when closed.
  void run(const std::function<void()>& call);
  // Worker, as its last action.
  void markEnded();

  // Main thread: runs the pending call, if any.
  void serve();
  // Main thread: serves calls until the worker has ended; `idle`, when given, runs between them.
  void serveUntilEnded(const std::function<void()>& idle = {});
  // Main thread: fails the pending call and every later one.
  void close();
  bool closed() const;

 private:
  Dispatcher& dispatcher_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  const std::function<void()>* pending_ = nullptr;
  std::exception_ptr error_;
  bool done_ = false;
  bool closed_ = false;
  bool ended_ = false;
};

}  // namespace trans
