#pragma once

#include <string>

#include "core/bitmap32.h"
#include "core/rect.h"
#include "platform/form.h"

// The exit banner's window: borderless, the picture filling it, a close picture 21 x 21 kept
// 8 pixels from the top and 9 from the right edge with the hint "Close". A click on the picture
// opens the banner's link (when there is one) and closes the window; the close picture only
// closes it.
class TExitWindow : public platform::Form {
 public:
  TExitWindow(HWND owner, Bitmap32 picture, const Rect& bounds, std::wstring bannerLink);
  ~TExitWindow() override;

  // Shows the window and returns once it has been closed.
  void ShowModal();

  void imgBannerClick();
  void CloseClick();

 protected:
  void onClose() override;
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  RECT closeRect() const;
  void paint(HDC dc) const;

  Bitmap32 picture_;
  std::wstring bannerLink_;
  HWND tooltip_ = nullptr;
  bool closed_ = false;
};
