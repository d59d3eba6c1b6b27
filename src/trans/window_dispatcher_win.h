#pragma once

#include <functional>

#include "platform/window.h"
#include "trans/synchronizer.h"
#include "trans/task_queue.h"

namespace trans {

// The engine's dispatcher on a Win32 UI thread: tasks posted from the worker run from that
// thread's message loop, through a hidden message-only window. Create it on the UI thread and
// keep it alive longer than the engine that posts to it.
class WindowDispatcher : public Dispatcher, public platform::Window {
 public:
  WindowDispatcher();
  ~WindowDispatcher() override;

  void post(std::function<void()> task) override;
  void pump() override;

 protected:
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  static constexpr UINT kRunTasks = WM_APP + 0x54;
  TaskQueue tasks_;
  HWND hwnd_ = nullptr;  // kept for posting from the worker
};

}  // namespace trans
