#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/dpi.h"
#include "platform/form.h"
#include "platform/handles.h"
#include "platform/media_player.h"
#include "settings/interface_texts.h"
#include "sound/playlist_editor.h"

// The editor of the user's own playlist: a list of music files with Add, Remove, Remove All,
// up, down, a sound preview (play, stop) and Close. Shown modally over the panel.
class TPlaylistWindow : public platform::Form {
 public:
  TPlaylistWindow(HWND owner, const InterfaceTexts& texts, std::wstring applicationTitle);
  ~TPlaylistWindow() override;

  // Shows the rows, runs the editor until it is closed and returns the rows it ends with.
  std::vector<std::wstring> ShowModal(std::vector<std::wstring> rows);

 protected:
  void onClose() override;
  void onDestroy() override;
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void FormCreate(const InterfaceTexts& texts);
  void UpdateButtons();
  void showRows();
  void btnMelodyAddClick();
  void btnMelodyDeleteClick();
  void btnMelodyDelAllClick();
  void btnMelodyUpClick();
  void btnMelodyDownClick();
  void btnPlayClick();
  void btnStopClick();
  void drawPictureButton(const DRAWITEMSTRUCT& item);

  HWND owner_;
  std::wstring applicationTitle_;
  platform::MediaPlayer MPlay;  // the sound preview
  platform::Scale scale_;
  platform::GdiObject font_;
  sound::PlaylistEditorList list_;
  std::wstring initialFolder_;
  HWND lbMelodies = nullptr, btnMelodyAdd = nullptr, btnMelodyDelete = nullptr, btnMelodyDelAll = nullptr,
       btnMelodyUp = nullptr, btnMelodyDown = nullptr, lblSoundPreview = nullptr, btnPlay = nullptr,
       btnStop = nullptr, btnClose = nullptr;
  bool closed_ = false;
};
