#include "app/ss_window.h"
#include "sound/custom_playlist.h"

// The main window's media players: the music started with the show, and every player (GIF,
// video, music, item sound) stopped at its end.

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

void TSSWindow::StopMediaPlayers() {
  if (Show_) Show_->StopMedia();
  if (Sound_) Sound_->Finish();
}

// In the close sequence: by now the show's end has closed the players; this also covers a window
// closed without it.
void TSSWindow::DeleteTrackFile() { StopMediaPlayers(); }
