/*
 * Thin wrappers over window messages and SetWindowPos for standard child controls, converting
 * 96-DPI design pixels through Scale before any position or size reaches Windows.
 */
#include "platform/controls.h"

#include <vector>

namespace platform {

HWND createControl(HWND parent, const Scale& scale, HFONT font, const ControlArgs& args) {
  // The control id travels in the HMENU argument, as child windows take it, and WS_CHILD and
  // WS_VISIBLE are always OR-ed into the style.
  HWND control = CreateWindowExW(args.exStyle, args.className, args.text.c_str(), WS_CHILD | WS_VISIBLE | args.style,
                                 scale(args.x), scale(args.y), scale(args.width), scale(args.height), parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(args.id)), GetModuleHandleW(nullptr),
                                 nullptr);
  // FALSE asks for no immediate redraw with the new font.
  if (control && font) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return control;
}

void setText(HWND control, const std::wstring& text) { SetWindowTextW(control, text.c_str()); }

std::wstring textOf(HWND control) {
  // One extra slot holds the terminator. The count GetWindowTextW returns, not the buffer size,
  // sets the string length, so text shorter than the estimate comes out exact.
  std::vector<wchar_t> buffer(static_cast<size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
  int length = GetWindowTextW(control, buffer.data(), static_cast<int>(buffer.size()));
  return std::wstring(buffer.data(), static_cast<size_t>(length));
}

bool isChecked(HWND button) { return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void setChecked(HWND button, bool checked) {
  SendMessageW(button, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void setVisible(HWND control, bool visible) { ShowWindow(control, visible ? SW_SHOWNA : SW_HIDE); }

void setEnabled(HWND control, bool enabled) { EnableWindow(control, enabled ? TRUE : FALSE); }

void cutOutOfWindow(HWND window, const RECT& hole) {
  RECT bounds{};
  GetWindowRect(window, &bounds);
  // The region is relative to the window's top-left corner, so only the width and height of the
  // screen rectangle matter; a 200x100 window cut by (10,10,50,30) keeps all but that 40x20 box.
  GdiObject shape(CreateRectRgn(0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top));
  GdiObject cut(CreateRectRgn(hole.left, hole.top, hole.right, hole.bottom));
  CombineRgn(static_cast<HRGN>(shape.get()), static_cast<HRGN>(shape.get()), static_cast<HRGN>(cut.get()), RGN_DIFF);
  // The window owns its region from here on.
  if (SetWindowRgn(window, static_cast<HRGN>(shape.get()), TRUE)) shape.release();
}

void moveControl(HWND control, const Scale& scale, int x, int y) {
  SetWindowPos(control, nullptr, scale(x), scale(y), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void resizeControl(HWND control, const Scale& scale, int width, int height) {
  SetWindowPos(control, nullptr, 0, 0, scale(width), scale(height), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace platform
