/*
 * Names the run mode from the run-state flags, places the presentation bar and steps the cursor
 * visibility.
 */
#include "app/run_state.h"

TRunMode TRunState::runMode() const {
  // The flags are checked in priority order: presentation, preview, saver, password, then
  // configure.
  if (PresentationMode) return TRunMode::rmPresentation;
  if (PreviewMode) return TRunMode::rmPreview;
  if (ShowRunning) return TRunMode::rmSaver;
  if (PasswordSettingMode) return TRunMode::rmPasswordSetting;
  return TRunMode::rmConfigure;
}

Point presentationBarPosition(int screenWidth, int screenHeight, int barWidth, int barHeight) {
  // A 1920x1080 screen and a 300x40 bar give (810, 1020).
  return Point{(screenWidth - barWidth) / 2, screenHeight - barHeight - 20};
}

int CursorVisibility::request(bool show) {
  // Repeating a request returns 0.
  if (show == shown_) return 0;
  shown_ = show;
  return show ? 1 : -1;
}
