/*
 * Copies a screen rectangle through GDI into a buffer of 32-bit pixels stored top row first, then
 * answers colour lookups and cuts sub-pictures out of that buffer.
 */
#include "screen_capture.h"

ScreenShot::ScreenShot() : ScreenShot(RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}) {}

ScreenShot::ScreenShot(const RECT& area)
    : width_(area.right - area.left),
      height_(area.bottom - area.top),
      pixels_(static_cast<size_t>(width_) * height_) {
  BITMAPINFO info{};
  // A negative height asks for rows stored top row first, and 32 bits with BI_RGB gives one
  // 0x00RRGGBB word per pixel, the layout that at() and part() index.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width_, -height_, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width_, height_);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width_, height_, screen, area.left, area.top, SRCCOPY);
  // The bitmap is taken back out of the memory DC first, since GetDIBits requires it not to be
  // selected into a DC.
  SelectObject(memory, previous);
  GetDIBits(memory, bitmap, 0, height_, pixels_.data(), &info, DIB_RGB_COLORS);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

COLORREF ScreenShot::at(int x, int y) const {
  const uint32_t p = pixels_[static_cast<size_t>(y) * width_ + x];
  // Swaps the stored order into COLORREF's, e.g. p = 0x00112233 gives RGB(0x11, 0x22, 0x33).
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

ScreenShot ScreenShot::part(const RECT& area) const {
  RECT inside{};
  const RECT whole{0, 0, width_, height_};
  // An area wholly outside this picture leaves an empty intersection, so the result is a
  // zero-sized picture.
  IntersectRect(&inside, &area, &whole);
  ScreenShot out(inside.right - inside.left, inside.bottom - inside.top);
  for (int y = 0; y < out.height_; ++y)
    for (int x = 0; x < out.width_; ++x)
      out.pixels_[static_cast<size_t>(y) * out.width_ + x] = pixels_[static_cast<size_t>(y + inside.top) * width_ + x + inside.left];
  return out;
}
