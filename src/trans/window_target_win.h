#pragma once

#include "platform/win32.h"
#include "trans/transition_target.h"

namespace trans {

// A transition target that is a window's client area: captures it with a block copy and draws
// the copies straight from the frame bitmaps. Used on the window's own thread only (the engine
// runs every copy there).
class WindowTarget : public TransitionTarget {
 public:
  explicit WindowTarget(HWND window) : window_(window) {}

  void capture(Bitmap32& frame) override;
  void copy(FrameSource which, const Bitmap32& source, const Rect& src, const Rect& dst) override;

 private:
  HWND window_;
};

// Draws `src` of `source` onto `dst` of a device context, stretching when the sizes differ.
void DrawBitmapToDC(HDC dc, const Bitmap32& source, const Rect& src, const Rect& dst);

// Reads the rectangle (0, 0, width, height) of a device context into `frame`.
void ReadDCIntoBitmap(HDC dc, Bitmap32& frame);

}  // namespace trans
