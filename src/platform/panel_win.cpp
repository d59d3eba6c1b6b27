/*
 * A child window class that paints its client area with one solid brush. Once hostControls is
 * called, it also acts as a dialog page: it colours static and button controls with its own brush
 * and forwards their notices to its parent. Every setter checks the handle first, so calls on a
 * panel with no window do nothing.
 */
#include "platform/panel.h"

namespace platform {

namespace {
constexpr wchar_t kPanelClass[] = L"SSSPanel";
}

Panel::Panel(std::wstring name, HWND parent, int left, int top, int width, int height, COLORREF color)
    : name_(std::move(name)), brush_(CreateSolidBrush(color)), color_(color) {
  registerClass(kPanelClass);
  createChild(parent, kPanelClass, left, top, width, height, WS_CLIPCHILDREN | WS_CLIPSIBLINGS, name_);
}

Panel::~Panel() { destroy(); }

RECT Panel::bounds() const {
  RECT r{};
  if (!handle()) return r;
  GetWindowRect(handle(), &r);
  // GetWindowRect gives screen coordinates. Mapping both corners into the parent's client area
  // gives the same frame that setBounds takes.
  MapWindowPoints(HWND_DESKTOP, GetParent(handle()), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

void Panel::setVisible(bool visible) {
  // SW_SHOWNA shows the panel without activating it, so focus stays where it was.
  if (handle()) ShowWindow(handle(), visible ? SW_SHOWNA : SW_HIDE);
}

bool Panel::visible() const { return handle() && (GetWindowLongW(handle(), GWL_STYLE) & WS_VISIBLE) != 0; }

void Panel::setBounds(int left, int top, int width, int height) {
  if (handle()) SetWindowPos(handle(), nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Panel::bringToFront() {
  if (handle()) SetWindowPos(handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Panel::hostControls() {
  hostsControls_ = true;
  if (handle()) SetWindowLongW(handle(), GWL_EXSTYLE, GetWindowLongW(handle(), GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
}

void Panel::setClipsChildren(bool clip) {
  if (!handle()) return;
  const LONG style = GetWindowLongW(handle(), GWL_STYLE);
  SetWindowLongW(handle(), GWL_STYLE, clip ? style | WS_CLIPCHILDREN : style & ~WS_CLIPCHILDREN);
}

LRESULT Panel::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (hostsControls_) {
    switch (message) {
      case WM_CTLCOLORSTATIC:
      case WM_CTLCOLORBTN: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetBkColor(dc, color_);
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        // The returned brush paints the control's background. It stays owned by the panel.
        return reinterpret_cast<LRESULT>(brush_.get());
      }
      case WM_COMMAND:
      case WM_NOTIFY:
      case WM_HSCROLL:
      case WM_VSCROLL:
      case WM_DRAWITEM:
      case WM_MEASUREITEM:
        // With no parent, the message goes on to the erase and base handling below.
        if (HWND parent = GetParent(handle())) return SendMessageW(parent, message, wParam, lParam);
        break;
      default: break;
    }
  }
  if (message == WM_ERASEBKGND) {
    RECT r;
    GetClientRect(handle(), &r);
    FillRect(reinterpret_cast<HDC>(wParam), &r, static_cast<HBRUSH>(brush_.get()));
    // Returning nonzero tells the system that the background is already erased.
    return 1;
  }
  return Window::handleMessage(message, wParam, lParam);
}

}  // namespace platform
