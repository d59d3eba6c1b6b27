#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/handles.h"
#include "platform/panel.h"
#include "platform/window.h"

namespace platform {

enum class BorderStyle { bsSizeable, bsDialog, bsNone };
enum class WindowState { wsNormal, wsMinimized, wsMaximized };
enum class FormStyle { fsNormal, fsStayOnTop };
enum class FormPosition { poDesigned, poScreenCenter };

// A top-level window with the few form properties the program changes at run time. The window
// exists from construction (hidden); show() makes it visible in its window state.
class Form : public Window {
 public:
  Form() = default;

  // Creates the hidden window, owned by `owner` (the application window), with that client size.
  bool createForm(const wchar_t* className, const std::wstring& caption, int clientWidth, int clientHeight,
                  COLORREF color, HWND owner);

  // Panels the form owns, at any depth; created through addPanel so that the form can list them.
  Panel& addPanel(std::wstring name, HWND parent, int left, int top, int width, int height, COLORREF color);
  const std::vector<std::unique_ptr<Panel>>& panels() const { return panels_; }

  void setBorderStyle(BorderStyle style);
  BorderStyle borderStyle() const { return borderStyle_; }
  void setWindowState(WindowState state);
  WindowState windowState() const { return windowState_; }
  void setFormStyle(FormStyle style);
  void setPosition(FormPosition position) { position_ = position; }
  void setColor(COLORREF color);

  RECT boundsRect() const;  // outer bounds, in the parent's coordinates for a child
  int width() const;
  int height() const;
  void setBounds(int left, int top, int width, int height);
  void setClientSize(int width, int height);
  // Puts the window's top-left corner there and gives it that client size inside the frame it
  // has now (after a DPI change the system has already sized the frame for the new DPI).
  void setClientBounds(int left, int top, int clientWidth, int clientHeight);

  // Scales the positions and sizes of the child controls by multiplier / divisor.
  void scaleBy(int multiplier, int divisor);

  // Like a dialog, the form gives the keyboard focus back to the control that had it when it is
  // activated again; `first` gets it the first time.
  void keepControlFocus(HWND first);

  void show();
  void hide();
  bool showing() const { return showing_; }
  // Asks the window to close: the close handler runs (onClose).
  void close();

 protected:
  // Events, in the form library's order: shown, hidden, close requested, window destroyed.
  virtual void onShow() {}
  virtual void onHide() {}
  virtual void onClose() {}
  virtual void onDestroy() {}

  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void centreOnScreen();
  DWORD frameStyle() const;
  DWORD frameExStyle() const;

  std::vector<std::unique_ptr<Panel>> panels_;
  GdiObject brush_;
  BorderStyle borderStyle_ = BorderStyle::bsSizeable;
  WindowState windowState_ = WindowState::wsNormal;
  FormStyle formStyle_ = FormStyle::fsNormal;
  FormPosition position_ = FormPosition::poDesigned;
  bool showing_ = false;
  bool keepsControlFocus_ = false;
  HWND savedFocus_ = nullptr;
};

}  // namespace platform
