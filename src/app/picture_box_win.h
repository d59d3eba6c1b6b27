#pragma once

#include <functional>

#include "core/bitmap32.h"
#include "platform/dpi.h"
#include "platform/window.h"


// A child window that shows one picture, centred, at its own size or grown by `pictureScale`
// (a picture made for 96 DPI on a high-DPI screen), on the button face colour; optionally
// clickable, with the hand cursor.
class PictureBox : public platform::Window {
 public:
  PictureBox(HWND parent, int left, int top, int width, int height, platform::Scale pictureScale = platform::Scale());
  ~PictureBox() override;

  // Without `repaint` the box shows the picture only from its next paint on (a transition is
  // about to draw it).
  void setPicture(Bitmap32 picture, bool repaint = true);
  const Bitmap32& picture() const { return picture_; }
  // A click handler; with one the box shows the hand cursor when `handCursor` is set.
  void setOnClick(std::function<void()> onClick, bool handCursor);

 protected:
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void paint(HDC dc);

  Bitmap32 picture_;
  platform::Scale pictureScale_;
  bool handCursor_ = false;
  std::function<void()> onClick_;
};


