#pragma once

#include "platform/handles.h"
#include "platform/win32.h"

namespace platform {

// Dots per inch of the monitor a window is on (96 at 100 % scaling); the system's value where
// the per-window query is missing.
int WindowDpi(HWND window);

// Sizes are designed at 96 DPI; a window scales them by the DPI of its monitor.
class Scale {
 public:
  explicit Scale(int dpi = 96) : dpi_(dpi > 0 ? dpi : 96) {}
  int dpi() const { return dpi_; }
  int operator()(int designPixels) const { return MulDiv(designPixels, dpi_, 96); }

 private:
  int dpi_;
};

// The system's message font at that DPI, optionally in another point size or bold: the font
// the user's dialogs use (never the bitmap "System" font).
GdiObject messageFont(int dpi, int pointSize = 0, bool bold = false);

}  // namespace platform
