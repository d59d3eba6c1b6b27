/*
 * Implements Form with Win32 calls. The border style picks the style bits used both when the
 * window is created and when the style changes later. Each setter stores its value and touches the
 * window only if one exists; setWindowState also waits until the form is showing, so show()
 * applies the stored state, position and stay-on-top setting. handleMessage paints the background
 * with brush_, lets a borderless window maximise over its whole monitor, saves and restores the
 * focused control, and forwards close and destroy to the virtual hooks.
 */
#include "platform/form.h"

namespace platform {

namespace {

// Style bits that describe the window's state rather than its frame; a border change keeps them.
constexpr DWORD kStateStyles = WS_VISIBLE | WS_DISABLED | WS_MINIMIZE | WS_MAXIMIZE | WS_CHILD;

// The whole monitor the window is mostly on, not its work area; the primary monitor when the
// window is on none.
RECT monitorRect(HWND window) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &info);
  return info.rcMonitor;
}

}  // namespace

// The brush exists before the window so the first WM_ERASEBKGND can fill with it.
// AdjustWindowRectEx turns the wanted client size into an outer size for these frame styles.
// Because r starts at (0, 0), left and top go negative, which is why the size is right - left.
bool Form::createForm(const wchar_t* className, const std::wstring& caption, int clientWidth, int clientHeight,
                      COLORREF color, HWND owner) {
  brush_ = GdiObject(CreateSolidBrush(color));
  registerClass(className);
  RECT r{0, 0, clientWidth, clientHeight};
  AdjustWindowRectEx(&r, frameStyle(), FALSE, frameExStyle());
  CreateArgs args;
  args.className = className;
  args.caption = caption;
  args.style = frameStyle();
  args.exStyle = frameExStyle();
  args.width = r.right - r.left;
  args.height = r.bottom - r.top;
  args.parent = owner;
  return create(args);
}

// Each Panel lives in its own unique_ptr, so the returned reference stays valid when panels_
// grows.
Panel& Form::addPanel(std::wstring name, HWND parent, int left, int top, int width, int height, COLORREF color) {
  panels_.push_back(std::make_unique<Panel>(std::move(name), parent, left, top, width, height, color));
  return *panels_.back();
}

// WS_CLIPCHILDREN is in every case, so erasing the form's background does not paint over its
// controls. An out-of-range value falls through to the sizeable frame.
DWORD Form::frameStyle() const {
  switch (borderStyle_) {
    case BorderStyle::bsNone: return WS_POPUP | WS_CLIPCHILDREN;
    case BorderStyle::bsDialog: return WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_DLGFRAME | WS_CLIPCHILDREN;
    case BorderStyle::bsSizeable: break;
  }
  return WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
}

DWORD Form::frameExStyle() const {
  switch (borderStyle_) {
    case BorderStyle::bsNone: return 0;
    case BorderStyle::bsDialog: return WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
    case BorderStyle::bsSizeable: break;
  }
  return WS_EX_WINDOWEDGE;
}

// The state bits are read back so a visible or disabled window stays that way. A child window may
// not carry WS_POPUP, so it is dropped. WS_EX_TOPMOST is kept so fsStayOnTop survives the change.
// SWP_FRAMECHANGED makes the system recompute the non-client area; without it the old frame stays
// until the next resize.
void Form::setBorderStyle(BorderStyle style) {
  borderStyle_ = style;
  HWND hwnd = handle();
  if (!hwnd) return;
  DWORD state = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)) & kStateStyles;
  DWORD frame = frameStyle();
  if (state & WS_CHILD) frame &= ~WS_POPUP;
  DWORD exKeep = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE)) & WS_EX_TOPMOST;
  SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>(frame | state));
  SetWindowLongW(hwnd, GWL_EXSTYLE, static_cast<LONG>(frameExStyle() | exKeep));
  SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// While hidden, this only stores the state; show() applies it.
void Form::setWindowState(WindowState state) {
  windowState_ = state;
  if (!handle() || !showing_) return;
  switch (state) {
    case WindowState::wsNormal: ShowWindow(handle(), SW_RESTORE); break;
    case WindowState::wsMinimized: ShowWindow(handle(), SW_MINIMIZE); break;
    case WindowState::wsMaximized: ShowWindow(handle(), SW_MAXIMIZE); break;
  }
}

void Form::setFormStyle(FormStyle style) {
  formStyle_ = style;
  if (!handle()) return;
  SetWindowPos(handle(), style == FormStyle::fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Assigning the new brush frees the old one. bErase TRUE makes the repaint send WM_ERASEBKGND,
// which fills with the new brush.
void Form::setColor(COLORREF color) {
  brush_ = GdiObject(CreateSolidBrush(color));
  if (handle()) InvalidateRect(handle(), nullptr, TRUE);
}

// GetWindowRect gives screen coordinates. For a child, both corners, read as two POINTs, are
// mapped into the parent's client coordinates; a top-level window keeps screen coordinates.
// Without a window the rect is empty, so width() and height() return 0.
RECT Form::boundsRect() const {
  RECT r{};
  if (!handle()) return r;
  GetWindowRect(handle(), &r);
  if (HWND parent = GetAncestor(handle(), GA_PARENT); parent && parent != GetDesktopWindow()) {
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
  }
  return r;
}

int Form::width() const {
  RECT r = boundsRect();
  return r.right - r.left;
}

int Form::height() const {
  RECT r = boundsRect();
  return r.bottom - r.top;
}

void Form::setBounds(int left, int top, int width, int height) {
  if (handle()) SetWindowPos(handle(), nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Uses the window's current style bits, so the frame added matches the border it has now.
void Form::setClientSize(int width, int height) {
  if (!handle()) return;
  RECT r{0, 0, width, height};
  AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongW(handle(), GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongW(handle(), GWL_EXSTYLE)));
  SetWindowPos(handle(), nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The client rect always starts at (0, 0), so its right and bottom are the client size. Example:
// window 816 wide with a client 800 wide gives a frame of 16; a clientWidth of 1000 makes the
// window 1016 wide.
void Form::setClientBounds(int left, int top, int clientWidth, int clientHeight) {
  if (!handle()) return;
  RECT window{}, client{};
  GetWindowRect(handle(), &window);
  GetClientRect(handle(), &client);
  const int frameWidth = (window.right - window.left) - client.right;
  const int frameHeight = (window.bottom - window.top) - client.bottom;
  setBounds(left, top, clientWidth + frameWidth, clientHeight + frameHeight);
}

void Form::scaleBy(int multiplier, int divisor) {
  if (!handle() || divisor == 0) return;
  for (HWND child = GetWindow(handle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(HWND_DESKTOP, handle(), reinterpret_cast<POINT*>(&r), 2);
    SetWindowPos(child, nullptr, MulDiv(r.left, multiplier, divisor), MulDiv(r.top, multiplier, divisor),
                 MulDiv(r.right - r.left, multiplier, divisor), MulDiv(r.bottom - r.top, multiplier, divisor),
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// Centres the outer size on the whole monitor. Example: monitor 1920 wide, window 800 wide, left =
// 560.
void Form::centreOnScreen() {
  RECT screen = monitorRect(handle());
  RECT r;
  GetWindowRect(handle(), &r);
  int w = r.right - r.left;
  int h = r.bottom - r.top;
  SetWindowPos(handle(), nullptr, screen.left + (screen.right - screen.left - w) / 2,
               screen.top + (screen.bottom - screen.top - h) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::keepControlFocus(HWND first) {
  keepsControlFocus_ = true;
  savedFocus_ = first;
}

// Only a normal window is centred; a minimised or maximised one is placed by the system. showing_
// is set before ShowWindow, so a setWindowState reached from the messages ShowWindow sends is
// applied instead of only stored. Topmost is applied again once the window is visible.
void Form::show() {
  if (!handle() || showing_) return;
  if (position_ == FormPosition::poScreenCenter && windowState_ == WindowState::wsNormal) centreOnScreen();
  showing_ = true;
  switch (windowState_) {
    case WindowState::wsNormal: ShowWindow(handle(), SW_SHOWNORMAL); break;
    case WindowState::wsMinimized: ShowWindow(handle(), SW_SHOWMINNOACTIVE); break;
    case WindowState::wsMaximized: ShowWindow(handle(), SW_SHOWMAXIMIZED); break;
  }
  if (formStyle_ == FormStyle::fsStayOnTop) setFormStyle(formStyle_);
  onShow();
}

void Form::hide() {
  if (!handle() || !showing_) return;
  ShowWindow(handle(), SW_HIDE);
  showing_ = false;
  onHide();
}

// SendMessage is synchronous, so onClose has run when this returns. WM_CLOSE is answered without
// the base handler, so the window is not destroyed here.
void Form::close() {
  if (handle()) SendMessageW(handle(), WM_CLOSE, 0, 0);
}

LRESULT Form::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND: {
      RECT r;
      GetClientRect(handle(), &r);
      // Returning 1 tells the system the background is erased.
      FillRect(reinterpret_cast<HDC>(wParam), &r, static_cast<HBRUSH>(brush_.get()));
      return 1;
    }
    case WM_GETMINMAXINFO:
      // A borderless window maximises over its whole monitor, not only the work area.
      if (borderStyle_ == BorderStyle::bsNone) {
        RECT screen = monitorRect(handle());
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        info->ptMaxPosition = {0, 0};
        info->ptMaxSize = {screen.right - screen.left, screen.bottom - screen.top};
        // Returning without the base handler keeps these values.
        return 0;
      }
      break;
    // When the form is deactivated, it remembers the focused descendant. When it is activated, it
    // restores that control if it is still a child, otherwise the first tab stop. Returning 0
    // skips the default handling, which would put the focus on the form itself.
    case WM_ACTIVATE:
      if (!keepsControlFocus_) break;
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(handle(), focus)) savedFocus_ = focus;
      } else {
        HWND focus = savedFocus_ && IsChild(handle(), savedFocus_) ? savedFocus_ : GetNextDlgTabItem(handle(), nullptr, FALSE);
        if (focus) SetFocus(focus);
      }
      return 0;
    case WM_CLOSE:
      onClose();
      return 0;
    case WM_DESTROY:
      onDestroy();
      return 0;
    default: break;
  }
  return Window::handleMessage(message, wParam, lParam);
}

}  // namespace platform
