#pragma once

#include "trans/synchronizer.h"
#include "trans/task_queue.h"

// The test's main thread: posted tasks wait in a queue until the test pumps it.
class QueueDispatcher : public trans::Dispatcher {
 public:
  void post(std::function<void()> task) override { tasks_.push(std::move(task)); }
  void pump() override { tasks_.runAll(); }
  size_t pending() { return tasks_.size(); }

 private:
  trans::TaskQueue tasks_;
};
