// The show window's animated GIFs and video items.
#include <system_error>

#include "app/show_runtime_win.h"
#include "core/draw.h"
#include "show/gif_file.h"
#include "show/placement.h"
#include "trans/window_target_win.h"

namespace {

// Closing a video device can make a hidden task bar flash up on the show; it is held hidden
// while the device closes and shown again, without activation, if it was showing.
class TaskBarHeld {
 public:
  TaskBarHeld() : bar_(FindWindowW(L"Shell_TrayWnd", nullptr)), wasVisible_(bar_ && IsWindowVisible(bar_)) {
    if (wasVisible_) ShowWindow(bar_, SW_HIDE);
  }
  ~TaskBarHeld() {
    if (wasVisible_) ShowWindow(bar_, SW_SHOWNA);
  }
  TaskBarHeld(const TaskBarHeld&) = delete;
  TaskBarHeld& operator=(const TaskBarHeld&) = delete;

 private:
  HWND bar_;
  bool wasVisible_;
};

}  // namespace

std::unique_ptr<show::GifFrameSource> ShowRuntime::OpenGif(const std::filesystem::path& file) {
  return show::GifFile::Read(file);
}

void ShowRuntime::SetGifTimer(bool enabled, int intervalMs) {
  if (callbacks_.setGifTimer) callbacks_.setGifTimer(enabled, intervalMs);
}

void ShowRuntime::ShowGifFrame(const Bitmap32& frame, const Rect& changed, bool onPrimary) {
  if (!onPrimary && second_) {
    second_->ShowPart(frame, changed);
    return;
  }
  // Only the picture's place changes from frame to frame: copying and painting the rest of a
  // 4K frame each time would cost more than the frame's delay.
  if (frame.width() != image_.width() || frame.height() != image_.height()) {
    image_ = frame;
    RepaintImages(false);
    return;
  }
  copyRect(image_, changed, frame, changed);
  if (HDC dc = GetDC(window_)) {
    trans::DrawBitmapToDC(dc, image_, changed, changed);
    ReleaseDC(window_, dc);
  }
}

bool ShowRuntime::StartVideo(int index, const std::filesystem::path& file, int sizeCode) {
  if (!displayPanel_) return false;
  MPlay.Close();
  MPlay.FileName = file.wstring();
  // A video whose device tells no length stands as long as a picture would.
  MPlay.EndWithoutLengthMs = slideshow_->ItemIntervalMs(index);
  if (!MPlay.Open()) return false;
  // The panel takes no input: a click or move over the video reaches the show as elsewhere.
  EnableWindow(displayPanel_->handle(), FALSE);
  const std::optional<RECT> own = MPlay.DisplayRect();
  if (!own) {
    MPlay.Close();
    return false;
  }
  const Rect bounds = show::DisplayPanelBounds(sizeCode, {own->left, own->top, own->right, own->bottom}, width_,
                                               height_, random_);
  displayPanel_->setBounds(bounds.left, bounds.top, bounds.width(), bounds.height());
  RECT client{};
  GetClientRect(displayPanel_->handle(), &client);
  if (!MPlay.SetDisplay(displayPanel_->handle()) || !MPlay.SetDisplayRect(client)) {
    MPlay.Close();
    return false;
  }
  if (package_.header.MuteVideo) MPlay.Mute();
  if (!MPlay.Play(true)) {
    MPlay.Close();
    return false;
  }
  displayPanel_->setVisible(true);
  videoFile_ = file;
  return true;
}

// The video has ended by itself (also when its device failed): the show goes on.
void ShowRuntime::VideoNotify(platform::MediaNotify) {
  if (!slideshow_->VideoPlaying()) {
    MPlay.Close();  // a device left over from an item that is no longer on screen
    return;
  }
  slideshow_->MPlayNotify(true);
}

void ShowRuntime::CloseMediaItem() {
  if (flashShown_) CloseAndStopFlash();
  if (MPlay.IsOpen()) {
    TaskBarHeld held;
    MPlay.Close();
  }
  if (displayPanel_) displayPanel_->setVisible(false);
  if (!videoFile_.empty()) {
    RemoveFile(videoFile_);
    videoFile_.clear();
  }
}

void ShowRuntime::ReplayVideo() {
  if (!MPlay.Rewind() || !MPlay.Play(true)) CloseMediaItem();
}

void ShowRuntime::StopMedia() {
  slideshow_->StopGif();
  CloseMediaItem();
  slideshow_->SetVideoPlaying(false);
}
