/*
 * Implements the window base: route, the procedure of every class registered here, binds the
 * object to its handle at WM_NCCREATE through the creation parameter and GWLP_USERDATA, hands each
 * later message to the virtual handleMessage and unbinds at WM_NCDESTROY. Each window is counted
 * up once at binding and down once, at WM_NCDESTROY or in the destructor, whichever detaches
 * first.
 */
#include "platform/window.h"

#include "platform/resource_counters.h"

namespace platform {

void Window::registerClass(const wchar_t* className, UINT classStyle) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  // A class already registered is kept as it is, so a later call with another style changes
  // nothing.
  if (GetClassInfoExW(instance, className, &wc)) return;
  wc.style = classStyle;
  wc.lpfnWndProc = &Window::route;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  wc.lpszClassName = className;
  RegisterClassExW(&wc);
}

Window::~Window() {
  if (hwnd_) {
    // The derived part is gone: detach first so no message reaches a half-destroyed object.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    HWND hwnd = hwnd_;
    hwnd_ = nullptr;
    // Counted here since WM_NCDESTROY will now find no object and so skip its own release.
    ResourceCounters::released(ResourceKind::Window);
    DestroyWindow(hwnd);
  }
}

void Window::destroy() {
  // DestroyWindow sends the destruction messages through route, which clears hwnd_ at
  // WM_NCDESTROY.
  if (hwnd_) DestroyWindow(hwnd_);
}

bool Window::create(const CreateArgs& args) {
  HWND hwnd = CreateWindowExW(args.exStyle, args.className, args.caption.c_str(), args.style, args.x, args.y,
                              args.width, args.height, args.parent, args.menuOrId, GetModuleHandleW(nullptr), this);
  return hwnd != nullptr;
}

bool Window::createChild(HWND parent, const wchar_t* className, int left, int top, int width, int height, DWORD style,
                         const std::wstring& caption) {
  CreateArgs args;
  args.className = className;
  args.caption = caption;
  args.style = WS_CHILD | style;
  args.x = left;
  args.y = top;
  args.width = width;
  args.height = height;
  args.parent = parent;
  return create(args);
}

LRESULT Window::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK Window::route(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* self;
  if (message == WM_NCCREATE) {
    self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->hwnd_ = hwnd;
    ResourceCounters::created(ResourceKind::Window);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  } else {
    self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  }
  // Messages before WM_NCCREATE or after detaching find no object and get default handling.
  if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
  LRESULT result = self->handleMessage(message, wParam, lParam);
  // Detached only after handleMessage, so the object still sees WM_NCDESTROY with a valid
  // handle().
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
    ResourceCounters::released(ResourceKind::Window);
  }
  return result;
}

}  // namespace platform
