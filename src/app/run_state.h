#pragma once

#include "core/rect.h"

// Which of the five ways the program runs. The program keeps the mode as the flags of TRunState;
// runMode() names it for the places that read one value.
enum class TRunMode { rmSaver, rmPreview, rmConfigure, rmPasswordSetting, rmPresentation };

// The run state the other parts of the program read. Main thread only.
struct TRunState {
  bool ShowRunning = false;          // a show-window mode: saver, presentation or preview
  bool PreviewMode = false;
  bool PresentationMode = false;
  bool PresentationPlaying = true;   // the presentation plays (not paused)
  bool InputSuspended = false;       // the input hook ignores every message
  Point LastCursorPos;               // screen position of the cursor when the window was shown
  bool DualMonitor = false;          // the show also uses the second monitor
  bool PasswordSettingMode = false;  // the change-password request ran

  TRunMode runMode() const;
};

// The presentation bar's place: centred horizontally (integer halving toward zero), 20 pixels
// above the bottom of the screen.
Point presentationBarPosition(int screenWidth, int screenHeight, int barWidth, int barHeight);

// The last requested cursor visibility, so that each change is exactly one step of the system's
// show-cursor counter. It starts hidden: the full-screen modes hide the cursor once at start.
class CursorVisibility {
 public:
  // The step to make for a request: +1 (show), -1 (hide) or 0 (already so).
  int request(bool show);

 private:
  bool shown_ = false;
};
