/*
 * Carries calls from other threads to the owner thread. invoke queues a shared request, wakes the
 * owner and sleeps on finished_ until runPending marks the request Done or close marks it
 * Abandoned. The request is shared so that it outlives its queue entry while the caller still
 * waits on it.
 */
#include "platform/call_queue.h"

namespace platform {

CallQueue::CallQueue(std::function<void()> wake) : wake_(std::move(wake)), owner_(std::this_thread::get_id()) {}

CallQueue::~CallQueue() { close(); }

void CallQueue::invoke(std::function<void()> call) {
  // On the owner the call runs directly and outside the lock, since waiting here for runPending
  // would never return.
  if (isOwnerThread()) {
    {
      std::lock_guard lock(mutex_);
      if (closed_) throw CallQueueClosed();
    }
    call();
    return;
  }
  auto request = std::make_shared<Request>();
  request->call = std::move(call);
  {
    std::lock_guard lock(mutex_);
    if (closed_) throw CallQueueClosed();
    queue_.push_back(request);
  }
  wake_();
  std::unique_lock lock(mutex_);
  finished_.wait(lock, [&] { return request->state != Request::State::Queued; });
  if (request->state == Request::State::Abandoned) throw CallQueueClosed();
  if (request->error) std::rethrow_exception(request->error);
}

void CallQueue::runPending() {
  while (true) {
    std::shared_ptr<Request> request;
    {
      std::lock_guard lock(mutex_);
      // A close() between calls stops the loop at once.
      if (queue_.empty() || closed_) return;
      request = std::move(queue_.front());
      queue_.pop_front();
    }
    try {
      request->call();
    } catch (...) {
      request->error = std::current_exception();
    }
    {
      std::lock_guard lock(mutex_);
      request->state = Request::State::Done;
    }
    finished_.notify_all();
  }
}

void CallQueue::close() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
    for (auto& request : queue_) request->state = Request::State::Abandoned;
    queue_.clear();
  }
  finished_.notify_all();
}

}  // namespace platform
