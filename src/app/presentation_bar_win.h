#pragma once

#include <array>
#include <functional>

#include "platform/panel.h"
#include "show/presentation_bar.h"

// The presentation's control bar (PresPanel): a panel with a raised inner bevel carrying five
// buttons bound to the actions, their hints as tooltips, sized for the monitor's DPI. It starts
// hidden.
class PresentationBar : public platform::Panel {
 public:
  PresentationBar(HWND parent, const show::PresBarLayout& layout, std::function<void(show::PresAction)> onExecute);
  ~PresentationBar() override;

  void setEnabled(show::PresAction action, bool enabled);
  bool enabled(show::PresAction action) const;

 protected:
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void drawButton(const DRAWITEMSTRUCT& item) const;

  std::function<void(show::PresAction)> onExecute_;
  std::array<HWND, show::kPresActionCount> buttons_{};
  HWND tooltip_ = nullptr;
};
