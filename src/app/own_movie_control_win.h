#pragma once

#include <memory>
#include <string>

#include "core/bitmap32.h"
#include "platform/flash_control.h"
#include "platform/window.h"
#include "swf/swf_player.h"

// The movie control the show uses where no movie control can be made: our own player of
// script-free movies, in a child window of the display panel. A timer moves the movie on at its
// frame rate and each new frame is painted into the window's picture. A movie that cannot be
// read fails setMovie (the item then fails like an unreadable picture); IsPlaying is false once
// the movie has passed its last frame.
class OwnMovieControl final : public platform::TShockwaveFlash, private platform::Window {
 public:
  explicit OwnMovieControl(HWND parent);
  ~OwnMovieControl() override;

  void setMenu(bool enabled) override { menu_ = enabled; }
  bool menu() const override { return menu_; }
  void setMovie(const std::wstring& path) override;
  std::wstring movie() const override { return path_; }
  void setPlaying(bool playing) override;
  void Play() override;
  void Stop() override;
  bool IsPlaying() override { return player_ && player_->Playing(); }
  void setVisible(bool visible) override;
  void resize(int width, int height) override;
  HWND window() const override { return handle(); }

 private:
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void onTimer();
  void renderFrame();

  std::wstring path_;
  bool menu_ = false;
  bool running_ = false;
  std::unique_ptr<swf::MoviePlayer> player_;
  Bitmap32 picture_;
  unsigned long long startMs_ = 0;  // when the frame shown first at Play was due
  long long framesShown_ = 0;       // frames moved on since then
};
