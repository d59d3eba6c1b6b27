#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "app/image_form_win.h"
#include "core/bitmap32.h"
#include "core/random.h"
#include "package/package_reader.h"
#include "platform/media_player.h"
#include "platform/flash_control.h"
#include "platform/panel.h"
#include "show/slideshow.h"
#include "trans/transition_engine.h"
#include "trans/window_target_win.h"

// What the show window does for the slide show: extracts and decodes items, keeps the picture
// the window shows, and hands frames to the transition engine.
class ShowRuntime : public show::ShowHost {
 public:
  struct Callbacks {
    std::function<void(bool enabled, int intervalMs)> setTimer;
    std::function<void()> finishScreenSaver;
    std::function<void()> displayExitBanner;
    std::function<void(bool enabled, int intervalMs)> setGifTimer;
    std::function<void(int soundIndex)> playItemSound;
    std::function<void(bool enabled)> setFlashTimer;
  };

  // The window's display panel and its Flash control (made anew for each movie).
  struct FlashParts {
    platform::Panel& panel;
    std::unique_ptr<platform::TShockwaveFlash>& control;
  };

  // `second` is the second monitor's window, or null.
  ShowRuntime(HWND window, ImageForm* second, int width, int height, Package& package, std::filesystem::path ownFile,
              trans::TransitionEngine& engine, Random& random, show::ShowMode mode, Callbacks callbacks, FlashParts flash);

  show::Slideshow& Slideshow() { return *slideshow_; }
  // The panel that videos play in (PanelDisplay).
  void AttachDisplayPanel(platform::Panel& panel) { displayPanel_ = &panel; }
  // The end of the show: the GIF stopped, the video closed and its file deleted.
  void StopMedia();
  // Paints the picture the show window holds.
  void Paint(HDC dc) const;
  // Writes a line of text at (x, y) into the picture on screen, over a white box, and shows it.
  void WriteOnScreen(const std::string& text, int x, int y);

  int frameWidth() const override { return width_; }
  int frameHeight() const override { return height_; }
  int windowWidth() const override { return width_; }
  int windowDpi() const override { return dpi_; }
  std::optional<std::filesystem::path> ExtractItem(int index) override;
  std::optional<std::filesystem::path> ExtractItemAhead(int index) override;
  std::optional<Bitmap32> ReadPicture(const std::filesystem::path& file) override;
  std::optional<DecodedPicture> DecodePicture(const std::filesystem::path& file, const NeededSize& needed,
                                              const std::atomic<bool>& cancelled) override;
  // Extraction, decoding and removal touch only the package's tables, which stay as they are
  // during the show, and files: they may run on the prefetch thread.
  bool CanPrefetch() const override { return true; }
  Bitmap32 LoadMask(int index) override;
  void DrawCaption(Bitmap32& bitmap, const show::CaptionText& caption) override;
  void RemoveFile(const std::filesystem::path& file) override;
  Bitmap32 CopyDesktop() override;
  void PlayItemSound(int soundIndex) override;
  bool StartVideo(int index, const std::filesystem::path& file, int sizeCode) override;
  std::optional<show::SwfSize> ReadSwfSize(const std::filesystem::path& movie) override;
  void StartFlash(const std::filesystem::path& movie, const Rect& panel, bool panelDisabled) override;
  void PlayFlash() override;
  bool FlashMoviePlaying() override;
  void CloseAndStopFlash() override;
  void SetFlashTimer(bool enabled) override;
  void RepaintImages(bool alsoSecond) override;
  void ShowDirect(const Bitmap32& frame, bool alsoSecond) override;
  void StoreFrame(const Bitmap32& frame, bool onPrimary) override;
  bool StartTransition(const Bitmap32& frame, int effect, int steps, bool onPrimary) override;
  bool TransRunning() const override;
  bool TransStop() const override;
  void SkipTransition(bool wait) override;
  void SetTimer(bool enabled, int intervalMs) override;
  void FinishScreenSaver() override;
  void DisplayExitBanner() override;
  std::unique_ptr<show::GifFrameSource> OpenGif(const std::filesystem::path& file) override;
  void SetGifTimer(bool enabled, int intervalMs) override;
  void ShowGifFrame(const Bitmap32& frame, const Rect& changed, bool onPrimary) override;
  void CloseMediaItem() override;
  void ReplayVideo() override;

 private:
  std::optional<std::filesystem::path> extractItemAs(int index, std::string_view prefix) const;

  void VideoNotify(platform::MediaNotify status);

  HWND window_;
  int width_, height_;
  int dpi_;
  Package& package_;
  std::filesystem::path ownFile_;
  trans::TransitionEngine& engine_;
  Callbacks callbacks_;
  ImageForm* second_;
  trans::WindowTarget target_;
  trans::WindowTarget secondTarget_;
  FlashParts flash_;
  bool flashShown_ = false;  // a movie stands in the panel
  Bitmap32 image_;  // what the primary show window holds
  Random& random_;
  platform::Panel* displayPanel_ = nullptr;
  platform::MediaPlayer MPlay;       // video items
  std::filesystem::path videoFile_;  // the playing video's temporary file
  std::unique_ptr<show::Slideshow> slideshow_;
};

// Copies one member of the program's own file into `file`; false when that fails.
bool ExtractOwnMember(const std::filesystem::path& ownFile, const MemberSpan& member, const std::filesystem::path& file);

// Reads a picture file and makes it the logo: the transparent colour's pixels become
// transparent. Nothing when the picture cannot be read.
std::optional<Bitmap32> MakeLogo(const std::filesystem::path& file, uint32_t transparentColor);

// A copy of what the primary screen shows now, `width` x `height` from its top-left corner.
Bitmap32 CaptureScreen(int width, int height);
