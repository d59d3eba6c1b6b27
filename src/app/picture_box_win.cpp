/*
 * Draws one picture centred in a child window, its size passed through the given Scale, over a
 * button-face background painted on erase. A left-button release calls the click handler when one
 * is set, and the hand cursor shows only when a handler is set and the hand was asked for.
 */
#include "app/picture_box_win.h"

#include "platform/handles.h"
#include "trans/window_target_win.h"

namespace {
constexpr wchar_t kPictureBoxClass[] = L"SSSPictureBox";
}

PictureBox::PictureBox(HWND parent, int left, int top, int width, int height, platform::Scale pictureScale)
    : pictureScale_(pictureScale) {
  registerClass(kPictureBoxClass, 0);
  createChild(parent, kPictureBoxClass, left, top, width, height, WS_VISIBLE);
}

PictureBox::~PictureBox() { destroy(); }

void PictureBox::setPicture(Bitmap32 picture, bool repaint) {
  picture_ = std::move(picture);
  // Erasing with TRUE repaints the background too, so a smaller new picture leaves no trace of the
  // old one.
  if (repaint && handle()) InvalidateRect(handle(), nullptr, TRUE);
}

void PictureBox::setOnClick(std::function<void()> onClick, bool handCursor) {
  onClick_ = std::move(onClick);
  handCursor_ = handCursor;
}

void PictureBox::paint(HDC dc) {
  RECT client;
  GetClientRect(handle(), &client);
  // With no picture only the erased background shows.
  if (picture_.empty()) return;
  const int width = pictureScale_(picture_.width()), height = pictureScale_(picture_.height());
  // Example: a client 100 wide and a scaled picture 60 wide give left = 20; a picture wider than
  // the box gets a negative offset and is cut equally on both sides.
  const int left = (client.right - width) / 2, top = (client.bottom - height) / 2;
  const Rect dst{left, top, left + width, top + height};
  trans::DrawBitmapToDC(dc, picture_, picture_.bounds(), dst);
}

LRESULT PictureBox::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND: {
      RECT client;
      GetClientRect(handle(), &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, GetSysColorBrush(COLOR_BTNFACE));
      return 1;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(handle(), &ps);
      paint(dc);
      EndPaint(handle(), &ps);
      return 0;
    }
    case WM_SETCURSOR:
      // The hit-test code in the low word of lParam limits the hand to the client area; elsewhere
      // the default cursor handling runs.
      if (handCursor_ && onClick_ && LOWORD(lParam) == HTCLIENT) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
      }
      break;
    case WM_LBUTTONUP:
      // The handler runs on release; without one the message is still taken here.
      if (onClick_) onClick_();
      return 0;
    default: break;
  }
  return Window::handleMessage(message, wParam, lParam);
}
