#pragma once

#include <deque>
#include <functional>
#include <mutex>

namespace trans {

// Tasks handed from the worker to the main thread, run there in the order they came. Pushing is
// safe from any thread; a task runs outside the lock, so it may push further tasks.
class TaskQueue {
 public:
  void push(std::function<void()> task) {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }

  // Runs tasks until none is left, also those pushed meanwhile.
  void runAll() {
    for (;;) {
      std::function<void()> task;
      {
        std::lock_guard lock(mutex_);
        if (tasks_.empty()) return;
        task = std::move(tasks_.front());
        tasks_.pop_front();
      }
      task();
    }
  }

  size_t size() {
    std::lock_guard lock(mutex_);
    return tasks_.size();
  }

 private:
  std::mutex mutex_;
  std::deque<std::function<void()>> tasks_;
};

}  // namespace trans
