/*
 * Backs Synchronizer with a message-only window: the queue's wake-up posts kRunPending to it,
 * handleMessage runs the queued calls on that message, and WM_DESTROY clears the target and closes
 * the queue.
 */
#include "platform/synchronize.h"

namespace platform {

namespace {
constexpr wchar_t kSynchronizerClass[] = L"SSSSynchronizer";
}

Synchronizer::Synchronizer()
    : queue_([this] {
        // A window already gone has closed the queue; the waiting caller is released by that.
        if (HWND hwnd = target_.load()) PostMessageW(hwnd, kRunPending, 0, 0);
      }) {
  registerClass(kSynchronizerClass, 0);
  CreateArgs args;
  args.className = kSynchronizerClass;
  args.parent = HWND_MESSAGE;
  args.x = args.y = args.width = args.height = 0;
  create(args);
  target_ = handle();
  // Without a window no wake-up could ever be delivered, so callers fail at once instead of
  // waiting.
  if (!handle()) queue_.close();
}

Synchronizer::~Synchronizer() {
  queue_.close();
  destroy();
}

LRESULT Synchronizer::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kRunPending) {
    queue_.runPending();
    return 0;
  }
  if (message == WM_DESTROY) {
    target_ = nullptr;
    queue_.close();
  }
  return Window::handleMessage(message, wParam, lParam);
}

}  // namespace platform
