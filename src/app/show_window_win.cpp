#include <algorithm>
#include <utility>

#include "app/ss_window.h"
#include "app/trace.h"
#include "show/exit_rules.h"

// The show in the main window: its start, its timer, its painting, the input that ends it and
// the end itself.

void TSSWindow::StartShow() {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  show::ShowMode mode;
  mode.presentationMode = RunState.PresentationMode;
  mode.presentationPlaying = RunState.PresentationPlaying;
  mode.dualMonitor = RunState.DualMonitor;
  ShowRuntime::Callbacks callbacks;
  callbacks.setTimer = [this](bool enabled, int ms) { SetShowTimer(enabled, ms); };
  callbacks.finishScreenSaver = [this] { FinishScreenSaver(true); };
  callbacks.displayExitBanner = [this] {
    Trace(L"Displaying exit banner");
    DisplayExitBanner();
  };
  callbacks.setGifTimer = [this](bool enabled, int ms) { SetGifTimer(enabled, ms); };
  callbacks.playItemSound = [this](int index) {
    if (Sound_) Sound_->PlayItemSoundOf(index);
  };
  callbacks.setFlashTimer = [this](bool enabled) { SetFlashTimer(enabled); };
  Show_ = std::make_unique<ShowRuntime>(handle(), SecondWindow.get(), width, height, Package_, ownFileName(), engine_, random_, mode,
                                        std::move(callbacks), ShowRuntime::FlashParts{*PanelDisplay, FFlash});
  Show_->AttachDisplayPanel(*PanelDisplay);
  show::Slideshow& slideshow = Show_->Slideshow();
  // The show owns the pictures from here on; the window keeps no second copy.
  if (!background_.empty()) slideshow.Background() = std::exchange(background_, Bitmap32());
  slideshow.SetLogo(std::move(logo_));
  slideshow.SetBackgroundPicture(std::move(backgroundPicture_));
  slideshow.Start();
}

void TSSWindow::SetShowTimer(bool enabled, int intervalMs) {
  showTimerInterval_ = std::max(intervalMs, 1);
  Timer.reset();
  if (enabled) Timer = platform::WindowTimer(handle(), kShowTimerId, static_cast<UINT>(std::max(intervalMs, 1)));
}

void TSSWindow::SetGifTimer(bool enabled, int intervalMs) {
  GifTimer.reset();
  if (enabled) GifTimer = platform::WindowTimer(handle(), kGifTimerId, static_cast<UINT>(std::max(intervalMs, 1)));
}

// Like the form library's timer: enabling a running timer does not restart it.
void TSSWindow::SetFlashTimer(bool enabled) {
  if (!enabled)
    FlashTimer.reset();
  else if (!FlashTimer)
    FlashTimer = platform::WindowTimer(handle(), kFlashTimerId, kFlashTimerInterval);
}

void TSSWindow::InstallInputHook() {
  application_.OnMessage = [this](MSG& message, bool& handled) { DeactivateScrSaver(message, handled); };
}

void TSSWindow::DeactivateScrSaver(MSG& message, bool&) {
  if (RunState.InputSuspended) return;
  const TPackageHeader& h = Package_.header;
  show::InputState state;
  state.exits = {h.ExitMouseMove, h.ExitMouseButton, h.ExitKeyboard, h.ExitESC};
  state.presentationMode = RunState.PresentationMode;
  state.wallpaperKey = h.WallpaperKey;
  state.hasF1Link = !Package_.strings[psF1Link].empty();
  POINT cursor{};
  GetCursorPos(&cursor);
  state.cursor = {cursor.x, cursor.y};
  state.lastCursorPos = RunState.LastCursorPos;
  const RECT bar = PresPanel->bounds();
  state.presPanelBounds = {bar.left, bar.top, bar.right, bar.bottom};

  const show::InputDecision d = show::DecideInput(message.message, message.wParam, state);
  if (message.message == WM_MOUSEMOVE) lastMovePos_ = Point{message.pt.x, message.pt.y};
  if (d.showPresentationBar) {
    RunState.LastCursorPos = state.cursor;
    ShowPresentationBar();
  }
  if (d.showCursor) ShowMouseCursor(true);
  if (d.nextItem) ActNextExecute();
  if (d.useF1Link) Package_.strings[psExitLink] = Package_.strings[psF1Link];
  if (d.setWallpaper) SetCurrentImageAsWallpaper();
  FinishScreenSaver(d.end);
}

void TSSWindow::Suspend() {
  RunState.InputSuspended = true;
  Timer.reset();
}

void TSSWindow::Resume() {
  SetShowTimer(true, showTimerInterval_);  // always on again, with the interval it had
  RunState.InputSuspended = false;
}

void TSSWindow::FinishScreenSaver(bool finish) {
  Trace(L"FinishScreenSaver");
  if (finish && !Trans.running) {
    Suspend();
    if (ScreenSaver && !ScreenSaver->CheckPassword()) finish = false;
    Resume();
  }
  if (!finish) return;
  try {
    Trace(L"FinishScreenSaver done");
    StopMediaPlayers();
    if (!Trans.running) {
      close();
      return;
    }
    // A transition is still drawn: it stops without its last frame and the show ends from
    // its completion handler.
    Trans.stop = true;
    Trans.noFinalCopy = true;
  } catch (...) {
    // The show goes on; the next exit input tries again.
  }
}

void TSSWindow::PaintShow() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(handle(), &paint);
  if (dc) Show_->Paint(dc);
  EndPaint(handle(), &paint);
}
