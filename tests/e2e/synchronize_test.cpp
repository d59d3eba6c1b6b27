// The platform's Synchronize under real Win32: calls from a worker run on the UI thread through
// its message loop, and a worker waiting when the UI's window goes away is released, not stuck.
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "platform/resource_counters.h"
#include "platform/synchronize.h"
#include "windows_probe.h"

using platform::CallQueueClosed;
using platform::ResourceCounters;
using platform::ResourceKind;

TEST(Synchronize, RunsWorkerCallsOnTheUiThread) {
  platform::Synchronizer synchronizer;
  DWORD uiThread = GetCurrentThreadId();
  DWORD ranOn = 0;
  auto worker = std::async(std::launch::async, [&] { synchronizer.synchronize([&] { ranOn = GetCurrentThreadId(); }); });
  ASSERT_TRUE(pollUntil([&] { return worker.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
  worker.get();
  EXPECT_EQ(ranOn, uiThread);
}

TEST(Synchronize, AWindowClosingReleasesTheWaitingWorker) {
  const long windowsBefore = ResourceCounters::alive(ResourceKind::Window);
  auto synchronizer = std::make_unique<platform::Synchronizer>();
  EXPECT_EQ(ResourceCounters::alive(ResourceKind::Window), windowsBefore + 1);
  HWND window = synchronizer->handle();
  std::atomic<bool> ran{false};
  std::promise<void> queued;
  auto worker = std::async(std::launch::async, [&] {
    queued.set_value();
    synchronizer->synchronize([&] { ran = true; });
  });
  queued.get_future().wait();
  // The UI thread does not pump: it destroys the window while the call is (or is about to be) queued.
  DestroyWindow(window);
  ASSERT_EQ(worker.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "the worker is stuck";
  EXPECT_THROW(worker.get(), CallQueueClosed);
  EXPECT_FALSE(ran);
  synchronizer.reset();
  EXPECT_EQ(ResourceCounters::alive(ResourceKind::Window), windowsBefore);
}
