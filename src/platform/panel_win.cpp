#include "platform/panel.h"

namespace platform {

namespace {
constexpr wchar_t kPanelClass[] = L"SSSPanel";
}

Panel::Panel(std::wstring name, HWND parent, int left, int top, int width, int height, COLORREF color)
    : name_(std::move(name)), brush_(CreateSolidBrush(color)) {
  registerClass(kPanelClass);
  CreateArgs args;
  args.className = kPanelClass;
  args.caption = name_;
  args.style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  args.x = left;
  args.y = top;
  args.width = width;
  args.height = height;
  args.parent = parent;
  create(args);
}

Panel::~Panel() { destroy(); }

RECT Panel::bounds() const {
  RECT r{};
  if (!handle()) return r;
  GetWindowRect(handle(), &r);
  MapWindowPoints(HWND_DESKTOP, GetParent(handle()), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

void Panel::setVisible(bool visible) {
  if (handle()) ShowWindow(handle(), visible ? SW_SHOWNA : SW_HIDE);
}

bool Panel::visible() const { return handle() && (GetWindowLongW(handle(), GWL_STYLE) & WS_VISIBLE) != 0; }

void Panel::setBounds(int left, int top, int width, int height) {
  if (handle()) SetWindowPos(handle(), nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Panel::bringToFront() {
  if (handle()) SetWindowPos(handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

LRESULT Panel::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ERASEBKGND) {
    RECT r;
    GetClientRect(handle(), &r);
    FillRect(reinterpret_cast<HDC>(wParam), &r, static_cast<HBRUSH>(brush_.get()));
    return 1;
  }
  return Window::handleMessage(message, wParam, lParam);
}

}  // namespace platform
