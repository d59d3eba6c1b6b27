#pragma once

#include <string>

#include "platform/win32.h"

namespace platform {

struct CreateArgs {
  const wchar_t* className = nullptr;
  std::wstring caption;
  DWORD style = 0;
  DWORD exStyle = 0;
  int x = CW_USEDEFAULT;
  int y = CW_USEDEFAULT;
  int width = CW_USEDEFAULT;
  int height = CW_USEDEFAULT;
  HWND parent = nullptr;  // parent of a child, owner of a top-level window
  HMENU menuOrId = nullptr;
};

// Base of every window we create: one window-procedure router sends messages to the object
// attached at WM_NCCREATE. The object outlives its window; handle() is null once the window is
// destroyed, also when the system destroyed it (a parent in another process going away).
class Window {
 public:
  Window() = default;
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  HWND handle() const { return hwnd_; }

  // Registers a window class whose procedure is the router, once per process.
  static void registerClass(const wchar_t* className, UINT classStyle = CS_DBLCLKS);

  // Destroys the window while the derived object is still whole, so its handlers see the
  // destruction messages. Derived destructors call it.
  void destroy();

 protected:
  bool create(const CreateArgs& args);
  // A child window of this class at that place in the parent's client area; `style` comes on
  // top of WS_CHILD.
  bool createChild(HWND parent, const wchar_t* className, int left, int top, int width, int height, DWORD style,
                   const std::wstring& caption = {});
  virtual LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  static LRESULT CALLBACK route(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  HWND hwnd_ = nullptr;
};

}  // namespace platform
