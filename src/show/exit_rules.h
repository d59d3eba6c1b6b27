#pragma once

#include <cstdint>

#include "core/rect.h"

namespace show {

// The four exit conditions of the show.
struct ExitConditions {
  bool mouseMove = true;
  bool mouseButton = true;
  bool keyboard = true;
  bool escape = true;
};

// Message identifiers the input rules look at (the values of the Windows messages).
namespace msg {
constexpr uint32_t kActivate = 0x0006, kActivateApp = 0x001C, kNcActivate = 0x0086;
constexpr uint32_t kKeyDown = 0x0100, kKeyUp = 0x0101, kSysKeyDown = 0x0104, kSysKeyUp = 0x0105;
constexpr uint32_t kMouseMove = 0x0200, kLButtonDown = 0x0201, kRButtonDown = 0x0204, kMButtonDown = 0x0207;
constexpr uintptr_t kVkEscape = 0x1B, kVkF1 = 0x70, kVkF2 = 0x71;
}  // namespace msg

// What the show sees when an input message arrives.
struct InputState {
  ExitConditions exits;
  bool presentationMode = false;
  bool wallpaperKey = false;
  bool hasF1Link = false;
  Point cursor;          // read from the system, not from the message
  Point lastCursorPos;   // where the cursor was when the show appeared
  Rect presPanelBounds;  // the presentation's control bar
};

// What the input does. `end` goes to FinishScreenSaver.
struct InputDecision {
  bool end = false;
  bool showCursor = false;
  bool showPresentationBar = false;  // also: remember the cursor as the new resting place
  bool nextItem = false;             // a click outside the presentation's control bar
  bool useF1Link = false;            // the exit link becomes the F1 link
  bool setWallpaper = false;
};

// The rules of DeactivateScrSaver for one message (the input suspension is the caller's).
InputDecision DecideInput(uint32_t message, uintptr_t wParam, const InputState& state);

// Exit conditions in force in a presentation: only Escape ends it.
constexpr ExitConditions PresentationExitConditions() { return {false, false, false, true}; }

// The panel never lets the last exit condition be switched off: returns the conditions after
// a click on `clicked` (0 mouse move, 1 mouse button, 2 keyboard, 3 escape) set it to `checked`.
ExitConditions AfterExitBoxClick(ExitConditions before, int clicked, bool checked);

}  // namespace show
