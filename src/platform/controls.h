#pragma once

#include <string>

#include "platform/dpi.h"
#include "platform/win32.h"

namespace platform {

// One standard Windows control, placed in 96-DPI design pixels.
struct ControlArgs {
  const wchar_t* className = nullptr;  // L"BUTTON", L"STATIC", WC_TABCONTROLW, ...
  std::wstring text;
  DWORD style = 0;  // WS_CHILD | WS_VISIBLE are added
  int x = 0, y = 0, width = 0, height = 0;
  int id = 0;
  DWORD exStyle = 0;
};

// Creates the control as a child of `parent`, scaled by `scale` and given `font`.
HWND createControl(HWND parent, const Scale& scale, HFONT font, const ControlArgs& args);

void setText(HWND control, const std::wstring& text);
std::wstring textOf(HWND control);
bool isChecked(HWND button);
void setChecked(HWND button, bool checked);
void setVisible(HWND control, bool visible);
void setEnabled(HWND control, bool enabled);
// The window neither paints nor takes clicks inside `hole` (window coordinates) any more: what
// lies below it shows through.
void cutOutOfWindow(HWND window, const RECT& hole);
// Moves a child by design pixels within its parent, keeping its size.
void moveControl(HWND control, const Scale& scale, int x, int y);
// Resizes a child by design pixels, keeping its place.
void resizeControl(HWND control, const Scale& scale, int width, int height);

}  // namespace platform
