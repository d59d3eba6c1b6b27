/*
 * Moves pixels between a window's device context and 32-bit top-down bitmaps through GDI.
 * WindowTarget::capture opens the window's DC and reads it into a frame with ReadDCIntoBitmap.
 * copy draws a rectangle of a frame onto the window with DrawBitmapToDC. Both helpers describe the
 * bitmap with topDownInfo, so row 0 is the top row on both sides.
 */
#include "trans/window_target_win.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/handles.h"

namespace trans {

namespace {

BITMAPINFO topDownInfo(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // negative: rows top-down, as in Bitmap32
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

}  // namespace

void DrawBitmapToDC(HDC dc, const Bitmap32& source, const Rect& src, const Rect& dst) {
  if (src.isEmpty() || dst.isEmpty() || source.empty()) return;
  Rect from = src, to = dst;
  // For example, src (-5,0,20,10) onto dst (100,50,125,60) with a 16-pixel-wide source gives dl=5
  // and dr=4. from becomes (0,0,16,10) and to becomes (105,50,121,60), so the copy stays 1:1.
  if (src.width() == dst.width() && src.height() == dst.height()) {
    // Equal sizes: clip both rectangles by the same amounts.
    const int dl = std::max(0, -from.left), dt = std::max(0, -from.top);
    const int dr = std::max(0, from.right - source.width()), db = std::max(0, from.bottom - source.height());
    from = {from.left + dl, from.top + dt, from.right - dr, from.bottom - db};
    to = {to.left + dl, to.top + dt, to.right - dr, to.bottom - db};
  } else {
    // With unequal sizes only the source is clipped and dst keeps its full extent, so whatever
    // remains of src is stretched over all of dst.
    from = intersection(from, source.bounds());
  }
  if (from.isEmpty() || to.isEmpty()) return;
  // The rows of `from` as a DIB of their own, so the source origin needs no bottom-up reckoning.
  BITMAPINFO info = topDownInfo(source.width(), from.height());
  SetStretchBltMode(dc, COLORONCOLOR);
  StretchDIBits(dc, to.left, to.top, to.width(), to.height(), from.left, 0, from.width(), from.height(),
                source.row(from.top), &info, DIB_RGB_COLORS, SRCCOPY);
}

void ReadDCIntoBitmap(HDC dc, Bitmap32& frame) {
  if (frame.empty()) return;
  BITMAPINFO info = topDownInfo(frame.width(), frame.height());
  void* bits = nullptr;
  platform::GdiObject dib(
      CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  platform::MemoryDC memory(CreateCompatibleDC(dc));
  // If any GDI object could not be made, frame is left untouched.
  if (!dib || !memory || !bits) return;
  {
    platform::SelectedObject selected(memory.get(), dib.get());
    BitBlt(memory.get(), 0, 0, frame.width(), frame.height(), dc, 0, 0, SRCCOPY);
    // Completes the pending GDI work so that bits holds the blit before it is copied out.
    GdiFlush();
  }
  std::memcpy(frame.data(), bits, static_cast<size_t>(frame.width()) * frame.height() * 4);
  // GDI leaves the alpha byte undefined; a captured screen is opaque.
  for (size_t i = 0, n = static_cast<size_t>(frame.width()) * frame.height(); i < n; ++i)
    frame.data()[i] |= 0xFF000000u;
}

void WindowTarget::capture(Bitmap32& frame) {
  platform::WindowDC dc(window_);
  if (dc.get()) ReadDCIntoBitmap(dc.get(), frame);
}

void WindowTarget::copy(FrameSource, const Bitmap32& source, const Rect& src, const Rect& dst) {
  // Throws when the window has been destroyed. capture has no such check and does nothing when no
  // DC is obtained.
  if (!IsWindow(window_)) throw std::runtime_error("the transition's window is gone");
  platform::WindowDC dc(window_);
  if (dc.get()) DrawBitmapToDC(dc.get(), source, src, dst);
}

}  // namespace trans
