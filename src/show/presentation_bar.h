#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "core/rect.h"

namespace show {

// The presentation's five actions, in the order of their pictures.
enum class PresAction { ActPlay, ActPause, ActBack, ActNext, ActClose };
inline constexpr int kPresActionCount = 5;

struct PresActionInfo {
  PresAction action;
  std::wstring_view caption;
  std::wstring_view hint;
  int image;
  bool designedEnabled;
};

inline constexpr std::array<PresActionInfo, kPresActionCount> kPresActions{{
    {PresAction::ActPlay, L"&Play", L"Play", 0, false},
    {PresAction::ActPause, L"P&ause", L"Pause", 1, true},
    {PresAction::ActBack, L"&Back", L"Back", 2, true},
    {PresAction::ActNext, L"&Next", L"Next", 3, true},
    {PresAction::ActClose, L"&Close", L"Close", 4, true},
}};

// Whether Play and Pause are enabled: only the one that changes something.
constexpr bool PresActionEnabled(PresAction action, bool playing) {
  if (action == PresAction::ActPlay) return !playing;
  if (action == PresAction::ActPause) return playing;
  return true;
}

// The bar at a monitor's DPI: 193 x 41 at 96 DPI with five 28 x 28 buttons in a row, centred.
struct PresBarLayout {
  int width = 0, height = 0;
  std::array<Rect, kPresActionCount> buttons;  // in the bar's coordinates
};
PresBarLayout PresentationBarLayout(int dpi);

// Bar shown and hidden: a mouse move that shows it (re)arms the hide timer; the timer hides the
// bar and the cursor unless the cursor rests on the bar, which then stays until the next move.
class PresentationBarState {
 public:
  static constexpr int kHideDelayMs = 5000;

  void Moved() { visible_ = timerArmed_ = true; }
  // The hide timer fired: true when the bar and the cursor hide now.
  bool HideTimerFired(bool cursorOverBar) {
    timerArmed_ = false;
    if (cursorOverBar) return false;
    visible_ = false;
    return true;
  }
  bool visible() const { return visible_; }
  bool timerArmed() const { return timerArmed_; }

 private:
  bool visible_ = false;
  bool timerArmed_ = false;
};

// A button's picture as filled polygons in a square of `size` pixels, drawn anew for each size
// so that it stays sharp at any DPI.
using Polygon = std::vector<Point>;
std::vector<Polygon> PresButtonGlyph(int image, int size);

}  // namespace show
