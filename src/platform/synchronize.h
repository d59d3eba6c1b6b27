#pragma once

#include <atomic>
#include <functional>

#include "platform/call_queue.h"
#include "platform/window.h"

namespace platform {

// "Run this call on the UI thread and wait": a hidden message-only window of the UI thread takes
// the calls that worker threads queue and runs them from the message loop (also from modal loops).
// When the window is destroyed the queue closes, and a worker still waiting gets CallQueueClosed.
// A UI thread that waits for a worker must pump messages or close() first.
class Synchronizer : public Window {
 public:
  Synchronizer();  // on the UI thread
  ~Synchronizer() override;

  // Throws CallQueueClosed when the UI thread no longer takes calls.
  void synchronize(std::function<void()> call) { queue_.invoke(std::move(call)); }
  void close() { queue_.close(); }

 protected:
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  static constexpr UINT kRunPending = WM_APP + 0x51;
  std::atomic<HWND> target_{nullptr};  // read by workers to post the wake-up
  CallQueue queue_;
};

}  // namespace platform
