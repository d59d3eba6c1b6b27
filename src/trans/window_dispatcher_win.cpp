/*
 * Runs posted tasks on the thread that owns a hidden message-only window. post pushes the task
 * onto the queue and posts kRunTasks to that window, and handleMessage drains the queue when that
 * message arrives. pump dispatches the thread's waiting messages and then drains the queue itself.
 */
#include "trans/window_dispatcher_win.h"

namespace trans {

namespace {
constexpr wchar_t kClassName[] = L"SSTransitionDispatcher";
}

WindowDispatcher::WindowDispatcher() {
  registerClass(kClassName, 0);
  platform::CreateArgs args;
  args.className = kClassName;
  // HWND_MESSAGE as parent makes the window message-only: it is never shown and only receives
  // posted and sent messages.
  args.parent = HWND_MESSAGE;
  args.x = args.y = args.width = args.height = 0;
  create(args);
  hwnd_ = handle();
}

WindowDispatcher::~WindowDispatcher() { destroy(); }

void WindowDispatcher::post(std::function<void()> task) {
  tasks_.push(std::move(task));
  PostMessageW(hwnd_, kRunTasks, 0, 0);
}

void WindowDispatcher::pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));  // leave it for the main loop
      break;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  // Drains once more after the loop, because a WM_QUIT break can leave kRunTasks messages
  // undelivered in the queue.
  tasks_.runAll();
}

LRESULT WindowDispatcher::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kRunTasks) {
    tasks_.runAll();
    return 0;
  }
  return Window::handleMessage(message, wParam, lParam);
}

}  // namespace trans
