/*
 * Shows the exit banner in a borderless owned window, with the picture stretched over the client
 * area and a close button drawn in the top-right corner. ShowModal runs its own message loop until
 * onClose sets closed_. The caller therefore waits until a click closes the window, or opens the
 * banner link and then closes it. Painting, cursor and click handling all use closeRect, which
 * derives the button from the current client width, and a tooltip gives a hint over that same
 * rectangle.
 */
#include "app/exit_window_win.h"

#include <commctrl.h>

#include <utility>
#include <vector>

#include "platform/handles.h"
#include "platform/shell_open.h"
#include "show/presentation_bar.h"
#include "trans/window_target_win.h"

namespace {

constexpr wchar_t kExitWindowClass[] = L"SSSExitWindow";
// The close button is a 21-pixel square, 8 pixels below the top and 9 pixels in from the right
// edge of the client area.
constexpr int kCloseSize = 21, kCloseTop = 8, kCloseRight = 9;
constexpr UINT_PTR kCloseToolId = 1;

// The right and bottom edges count as outside, following the RECT convention.
bool inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

}  // namespace

TExitWindow::TExitWindow(HWND owner, Bitmap32 picture, const Rect& bounds, std::wstring bannerLink)
    : picture_(std::move(picture)), bannerLink_(std::move(bannerLink)) {
  setBorderStyle(platform::BorderStyle::bsNone);
  createForm(kExitWindowClass, L"Exit Banner", bounds.width(), bounds.height(), GetSysColor(COLOR_BTNFACE), owner);
  setBounds(bounds.left, bounds.top, bounds.width(), bounds.height());
  tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0, 0,
                             0, handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
  // If the tooltip cannot be created, the window still works without the hint.
  if (tooltip_) {
    wchar_t hint[] = L"Close";
    TOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = handle();
    tool.uId = kCloseToolId;
    // The tool rectangle is taken once, from the bounds set above, so it only matches the button
    // while the window keeps that size.
    tool.rect = closeRect();
    tool.lpszText = hint;
    SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

TExitWindow::~TExitWindow() {
  if (tooltip_) DestroyWindow(tooltip_);
  destroy();
}

RECT TExitWindow::closeRect() const {
  RECT client{};
  GetClientRect(handle(), &client);
  // For a client area 400 pixels wide this gives left 370, top 8, right 391 and bottom 29.
  return {client.right - kCloseRight - kCloseSize, kCloseTop, client.right - kCloseRight, kCloseTop + kCloseSize};
}

void TExitWindow::ShowModal() {
  show();
  SetForegroundWindow(handle());
  MSG message;
  while (!closed_) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    // GetMessage returns 0 for WM_QUIT and -1 on error, and both end this loop.
    if (got <= 0) {
      // This loop has taken the quit message, so it is posted again for the outer loop to see.
      if (got == 0) PostQuitMessage(static_cast<int>(message.wParam));  // the outer loop ends too
      break;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  hide();
}

void TExitWindow::imgBannerClick() {
  if (!bannerLink_.empty()) platform::OpenWithShell(bannerLink_, handle());
  close();
}

void TExitWindow::CloseClick() { close(); }

void TExitWindow::onClose() { closed_ = true; }

// The rectangle shape under the picture (white, a black outline), the picture over it, and the
// close picture: a small button with a cross, drawn at its size.
void TExitWindow::paint(HDC dc) const {
  RECT client{};
  GetClientRect(handle(), &client);
  platform::GdiObject white(CreateSolidBrush(RGB(255, 255, 255)));
  FillRect(dc, &client, static_cast<HBRUSH>(white.get()));
  FrameRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  trans::DrawBitmapToDC(dc, picture_, picture_.bounds(), Rect{0, 0, client.right, client.bottom});
  RECT close = closeRect();
  DrawFrameControl(dc, &close, DFC_BUTTON, DFCS_BUTTONPUSH);
  platform::SelectedObject brush(dc, GetStockObject(BLACK_BRUSH));
  platform::SelectedObject pen(dc, GetStockObject(NULL_PEN));
  SetPolyFillMode(dc, WINDING);
  // The glyph points are relative to the button's top-left corner and are shifted onto it here.
  for (const show::Polygon& polygon : show::PresButtonGlyph(4, kCloseSize)) {
    std::vector<POINT> points;
    for (Point p : polygon) points.push_back({close.left + p.x, close.top + p.y});
    Polygon(dc, points.data(), static_cast<int>(points.size()));
  }
}

LRESULT TExitWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(handle(), &ps);
      if (dc) paint(dc);
      EndPaint(handle(), &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      // Erasing is skipped because paint fills the whole client area itself.
      return 1;
    case WM_SETCURSOR: {
      POINT p{};
      GetCursorPos(&p);
      ScreenToClient(handle(), &p);
      // When there is a link the hand shows everywhere; otherwise it shows only over the close
      // button.
      const bool hand = inside(closeRect(), p) || !bannerLink_.empty();
      SetCursor(LoadCursorW(nullptr, hand ? IDC_HAND : IDC_ARROW));
      return TRUE;
    }
    case WM_LBUTTONUP: {
      const POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      if (inside(closeRect(), p))
        CloseClick();
      else
        imgBannerClick();
      return 0;
    }
    default:
      break;
  }
  return Form::handleMessage(message, wParam, lParam);
}
