/*
 * DecideInput turns one input message and a snapshot of the show's state into an InputDecision.
 * Mouse moves go through mouseMove, which applies a jitter threshold. Other messages are checked
 * for a presentation click and against the enabled exit conditions. Only after that can F1 or F2
 * alter a decision that would end the show. AfterExitBoxClick applies a checkbox change while
 * keeping at least one exit condition switched on.
 */
#include "show/exit_rules.h"

#include <cstdlib>

namespace show {

namespace {

bool isKey(uint32_t m) {
  return m == msg::kKeyDown || m == msg::kKeyUp || m == msg::kSysKeyDown || m == msg::kSysKeyUp;
}

bool isButtonOrActivation(uint32_t m) {
  return m == msg::kActivate || m == msg::kActivateApp || m == msg::kNcActivate ||
         m == msg::kLButtonDown || m == msg::kRButtonDown || m == msg::kMButtonDown;
}

// Left and top edges inside, right and bottom outside.
bool inside(const Rect& r, Point p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

InputDecision mouseMove(const InputState& s) {
  InputDecision d;
  // A move counts only beyond 5 pixels on either axis from lastCursorPos: a shift of 5 is ignored,
  // one of 6 counts.
  bool moved = std::abs(s.cursor.x - s.lastCursorPos.x) > 5 || std::abs(s.cursor.y - s.lastCursorPos.y) > 5;
  if (s.presentationMode && moved) {
    d.showPresentationBar = true;
    d.showCursor = true;
  }
  // With the mouse-move exit off, a real move only reveals the cursor and cannot end the show.
  if (!s.exits.mouseMove && moved) {
    d.showCursor = true;
    moved = false;
  }
  d.end = moved;
  return d;
}

}  // namespace

InputDecision DecideInput(uint32_t message, uintptr_t wParam, const InputState& s) {
  InputDecision d;
  if (message == msg::kMouseMove) {
    d = mouseMove(s);
  } else {
    // Clicks inside the presentation's control bar are left to it; only clicks outside advance.
    if (s.presentationMode && message == msg::kLButtonDown && !inside(s.presPanelBounds, s.cursor))
      d.nextItem = true;
    const bool escape = message == msg::kKeyDown && wParam == msg::kVkEscape;
    d.end = (isKey(message) && s.exits.keyboard) || (isButtonOrActivation(message) && s.exits.mouseButton) ||
            (s.exits.escape && escape);
  }
  // The F1 link applies only when F1 already ends the show under the exit conditions.
  if (d.end && message == msg::kKeyDown && wParam == msg::kVkF1 && s.hasF1Link) d.useF1Link = true;
  // Both halves of the F2 press belong to the wallpaper: its release must not end the show.
  const bool f2 = (message == msg::kKeyDown || message == msg::kKeyUp) && wParam == msg::kVkF2;
  if (d.end && f2 && s.wallpaperKey) {
    d.end = false;
    d.setWallpaper = message == msg::kKeyDown;
  }
  return d;
}

ExitConditions AfterExitBoxClick(ExitConditions c, int clicked, bool checked) {
  bool* boxes[] = {&c.mouseMove, &c.mouseButton, &c.keyboard, &c.escape};
  if (clicked < 0 || clicked > 3) return c;
  *boxes[clicked] = checked;
  // Switching off the last enabled box undoes that click: with only escape on, clicking 3
  // unchecked leaves escape true.
  if (!c.mouseMove && !c.mouseButton && !c.keyboard && !c.escape) *boxes[clicked] = true;
  return c;
}

}  // namespace show
