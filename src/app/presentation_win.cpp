/*
 * Shows the presentation bar and hides it again on a timer, and passes the bar's five actions to
 * the running slideshow. It also keeps the buttons' enabled states in step with whether the
 * presentation is playing.
 */
#include "app/ss_window.h"

// The presentation's control bar and its five actions.

void TSSWindow::ShowPresentationBar() {
  // Records the move in the bar state, then arms the hide timer for kHideDelayMs.
  presBarState_.Moved();
  PresPanel->setVisible(true);
  PresPanelHideTimer = platform::WindowTimer(handle(), kPresPanelHideTimerId, show::PresentationBarState::kHideDelayMs);
}

void TSSWindow::PresPanelHideTimerTimer() {
  // The timer fires once: it is dropped before the decision, and only another ShowPresentationBar
  // arms it again.
  PresPanelHideTimer.reset();
  // The cursor rests where its latest move left it.
  const Point cursor = lastMovePos_;
  const RECT bar = PresPanel->bounds();
  const bool overBar = cursor.x >= bar.left && cursor.x < bar.right && cursor.y >= bar.top && cursor.y < bar.bottom;
  // The bar state decides; when it says no, the bar and the cursor stay as they are.
  if (!presBarState_.HideTimerFired(overBar)) return;
  PresPanel->setVisible(false);
  ShowMouseCursor(false);
}

void TSSWindow::ExecutePresAction(show::PresAction action) {
  switch (action) {
    case show::PresAction::ActPlay: ActPlayExecute(); break;
    case show::PresAction::ActPause: ActPauseExecute(); break;
    case show::PresAction::ActBack: ActBackExecute(); break;
    case show::PresAction::ActNext: ActNextExecute(); break;
    case show::PresAction::ActClose: ActCloseExecute(); break;
  }
}

void TSSWindow::UpdatePresActions() {
  for (const show::PresActionInfo& info : show::kPresActions)
    PresPanel->setEnabled(info.action, show::PresActionEnabled(info.action, RunState.PresentationPlaying));
}

void TSSWindow::ActPlayExecute() {
  // The flag and the buttons change even when no show exists; only the slideshow call depends on
  // Show_.
  RunState.PresentationPlaying = true;
  UpdatePresActions();
  if (Show_) Show_->Slideshow().ActPlayExecute();
}

void TSSWindow::ActPauseExecute() {
  RunState.PresentationPlaying = false;
  UpdatePresActions();
  if (Show_) Show_->Slideshow().ActPauseExecute();
}

void TSSWindow::ActBackExecute() {
  if (Show_) Show_->Slideshow().ActBackExecute();
}

void TSSWindow::ActNextExecute() {
  if (Show_) Show_->Slideshow().ActNextExecute();
}

void TSSWindow::ActCloseExecute() { close(); }
