#pragma once

#include <string>

#include "platform/handles.h"
#include "platform/window.h"

namespace platform {

// A plain child window that fills itself with one colour and holds other controls: the form
// library's panel, as far as the program uses it.
class Panel : public Window {
 public:
  // `parent` is the form's or another panel's window; the panel starts hidden.
  Panel(std::wstring name, HWND parent, int left, int top, int width, int height, COLORREF color);
  ~Panel() override;

  const std::wstring& name() const { return name_; }
  int width() const { return bounds().right - bounds().left; }
  int height() const { return bounds().bottom - bounds().top; }
  RECT bounds() const;  // in the parent's client coordinates

  void setVisible(bool visible);
  bool visible() const;
  void setBounds(int left, int top, int width, int height);
  void bringToFront();
  // A panel that holds standard controls, like a dialog page: it passes their notices
  // (commands, notifications, scrolls, owner drawing) up to its parent, so that the form
  // handles every control it holds; it gives them its own colour as their background; and the
  // dialog keyboard (Tab, mnemonics) walks into it.
  void hostControls();
  // Group boxes are transparent: a panel holding them paints under its children, as a dialog does.
  void setClipsChildren(bool clip);

 protected:
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  std::wstring name_;
  GdiObject brush_;
  COLORREF color_;
  bool hostsControls_ = false;
};

}  // namespace platform
