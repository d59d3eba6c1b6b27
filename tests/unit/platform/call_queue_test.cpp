/*
 * Tests a CallQueue that lets worker threads run calls on its owner thread. A worker's invoke
 * queues the call, fires the wake callback and blocks until the owner's runPending runs it, while
 * invoke on the owner thread runs the call at once. Exceptions reach the invoker. close releases
 * any waiting worker with CallQueueClosed and makes later calls fail immediately.
 */
#include "platform/call_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>

using platform::CallQueue;
using platform::CallQueueClosed;

namespace {

// The owner side of a CallQueue: a flag stands in for the posted wake-up message.
struct Owner {
  std::atomic<int> wakes{0};
  // wakes is declared first, so it is constructed before the queue whose callback increments it.
  CallQueue queue{[this] { ++wakes; }};

  // Pumps until `done` is ready, as the owner's message loop would; bounded.
  template <class T>
  void pumpUntil(std::future<T>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Polling every millisecond runs queued calls as they arrive, and the deadline turns a lost
    // call into a test failure instead of a hang.
    while (done.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
      queue.runPending();
      ASSERT_LT(std::chrono::steady_clock::now(), deadline);
    }
  }
};

}  // namespace

TEST(CallQueue, RunsCallsOnTheOwnerThreadAndWaits) {
  Owner owner;
  std::thread::id ranOn;
  auto worker = std::async(std::launch::async, [&] {
    owner.queue.invoke([&] { ranOn = std::this_thread::get_id(); });
    return std::this_thread::get_id();
  });
  owner.pumpUntil(worker);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_NE(worker.get(), ranOn);
  // The call the worker queued must have posted at least one wake.
  EXPECT_GE(owner.wakes.load(), 1);
}

TEST(CallQueue, OnTheOwnerThreadTheCallRunsAtOnce) {
  Owner owner;
  int runs = 0;
  owner.queue.invoke([&] { ++runs; });
  EXPECT_EQ(runs, 1);
  // A call made on the owner thread neither queues nor wakes.
  EXPECT_EQ(owner.wakes.load(), 0);
}

TEST(CallQueue, ExceptionsReachTheCaller) {
  Owner owner;
  auto worker = std::async(std::launch::async, [&] { owner.queue.invoke([] { throw std::logic_error("gone"); }); });
  owner.pumpUntil(worker);
  EXPECT_THROW(worker.get(), std::logic_error);
}

TEST(CallQueue, ClosingReleasesAWaitingWorkerInsteadOfDeadlocking) {
  Owner owner;
  bool ran = false;
  auto worker = std::async(std::launch::async, [&] { owner.queue.invoke([&] { ran = true; }); });
  while (owner.wakes.load() == 0) std::this_thread::yield();  // the call is queued
  // Closing while the call still waits must release the worker with CallQueueClosed, and the
  // dropped call must not run later when runPending is called.
  owner.queue.close();
  EXPECT_EQ(worker.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_THROW(worker.get(), CallQueueClosed);
  EXPECT_FALSE(ran);
  owner.queue.runPending();
  EXPECT_FALSE(ran);
}

TEST(CallQueue, CallsAfterCloseFailAtOnce) {
  Owner owner;
  owner.queue.close();
  EXPECT_THROW(owner.queue.invoke([] {}), CallQueueClosed);
  auto worker = std::async(std::launch::async, [&] { owner.queue.invoke([] {}); });
  EXPECT_EQ(worker.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_THROW(worker.get(), CallQueueClosed);
  // A refused call posts no wake-up.
  EXPECT_EQ(owner.wakes.load(), 0);
}
