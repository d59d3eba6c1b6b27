/*
 * Keeps its own copy of the picture and paints it whole on each paint; ShowPart patches only the
 * changed rectangle of that copy and repaints just that area.
 */
#include "app/image_form_win.h"

#include "core/draw.h"
#include "trans/window_target_win.h"

void ImageForm::ShowImage(const Bitmap32& image) {
  image_ = image;
  InvalidateRect(handle(), nullptr, FALSE);
}

void ImageForm::ShowPart(const Bitmap32& image, const Rect& part) {
  // A picture of another size cannot be patched into the copy, so it replaces the whole picture
  // instead.
  if (image.width() != image_.width() || image.height() != image_.height()) return ShowImage(image);
  copyRect(image_, part, image, part);
  const RECT r{part.left, part.top, part.right, part.bottom};
  InvalidateRect(handle(), &r, FALSE);
}

LRESULT ImageForm::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      // With a picture to paint, the background erase is skipped so it does not flash before the
      // paint covers it.
      if (!image_.empty()) return 1;
      break;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(handle(), &paint);
      if (dc && !image_.empty()) trans::DrawBitmapToDC(dc, image_, image_.bounds(), image_.bounds());
      EndPaint(handle(), &paint);
      return 0;
    }
  }
  return Form::handleMessage(message, wParam, lParam);
}
