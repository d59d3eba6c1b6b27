#include <algorithm>

#include "app/ss_window.h"
#include "sound/custom_playlist.h"

// The main window's music, item sounds and the media's part in the end of the show.

void TSSWindow::StartMusic() {
  Sound_ = std::make_unique<ShowSound>(Package_, ownFileName(), random_, OwnPlaylist());
  Sound_->Music().Start();
}

std::optional<std::vector<std::filesystem::path>> TSSWindow::OwnPlaylist() const {
  if (!Settings_.UseCustomPlaylist) return std::nullopt;
  std::vector<std::filesystem::path> files;
  for (const std::wstring& entry : LoadCustomPlayListNoWindow(Package_.strings[psTitle])) files.emplace_back(entry);
  return files;
}

void TSSWindow::SetGifTimer(bool enabled, int intervalMs) {
  GifTimer.reset();
  if (enabled) GifTimer = platform::WindowTimer(handle(), kGifTimerId, static_cast<UINT>(std::max(intervalMs, 1)));
}

void TSSWindow::StopMediaPlayers() {
  if (Show_) Show_->StopMedia();
  if (Sound_) Sound_->Finish();
}

// In the close sequence: by now the show's end has closed the players; this also covers a window
// closed without it.
void TSSWindow::DeleteTrackFile() { StopMediaPlayers(); }
