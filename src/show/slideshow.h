#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/bitmap32.h"
#include "core/decoded_picture.h"
#include "core/rect.h"
#include "core/random.h"
#include "package/package_reader.h"
#include "show/background.h"
#include "show/caption.h"
#include "show/gif_animation.h"
#include "show/gif_playback.h"
#include "show/item_sequencer.h"
#include "show/monitor_layout.h"
#include "show/picture_prefetch.h"
#include "show/swf_header.h"

namespace show {

// What the slide show asks of the window that carries it. Every call runs on the main thread.
class ShowHost {
 public:
  virtual ~ShowHost() = default;

  // Client size of the show window, and its outer width (which picks the step count).
  virtual int frameWidth() const = 0;
  virtual int frameHeight() const = 0;
  virtual int windowWidth() const = 0;
  // Dots per inch of the show window's monitor: the step count goes by its width at 96 DPI.
  virtual int windowDpi() const { return 96; }

  // Copies item `index`'s member into its temporary file; nothing when that fails.
  virtual std::optional<std::filesystem::path> ExtractItem(int index) = 0;
  // Decodes a picture file; nothing when it cannot be read.
  virtual std::optional<Bitmap32> ReadPicture(const std::filesystem::path& file) = 0;
  // Decodes a still picture for the show: upright, and no smaller than `needed` asks for its
  // upright full size (it may decode below the full size). Gives up early, with nothing, once
  // `cancelled` is set. By default the whole picture through ReadPicture, opaque.
  using NeededSize = std::function<PictureSize(int uprightW, int uprightH)>;
  virtual std::optional<DecodedPicture> DecodePicture(const std::filesystem::path& file, const NeededSize& needed,
                                                      const std::atomic<bool>& cancelled);
  // Copies item `index`'s member for the decode ahead, into a file of its own (never the file
  // of the item on screen, which the show and its media players may still hold).
  virtual std::optional<std::filesystem::path> ExtractItemAhead(int index) { return ExtractItem(index); }
  // Whether ExtractItemAhead, DecodePicture and RemoveFile may run on the prefetch thread (they then
  // touch nothing the main thread changes), so the next picture is decoded ahead.
  virtual bool CanPrefetch() const { return false; }
  // LoadMask: the mask picture of mask record `index`, opaque; empty when it failed.
  virtual Bitmap32 LoadMask(int index) = 0;
  virtual void DrawCaption(Bitmap32& bitmap, const CaptionText& caption) = 0;
  virtual void RemoveFile(const std::filesystem::path& file) = 0;
  // A copy of the desktop as the screen shows it now, frame-sized.
  virtual Bitmap32 CopyDesktop() = 0;

  // The item's sound, videos and Flash movies.
  virtual void PlayItemSound(int soundIndex) = 0;
  virtual bool StartVideo(int index, const std::filesystem::path& file, int sizeCode) = 0;

  // ReadSwfSize of a movie file: its frame size; nothing when the header does not tell it.
  // Throws when the file cannot be read or is too short for a movie.
  virtual std::optional<SwfSize> ReadSwfSize(const std::filesystem::path& movie) { return show::ReadSwfSize(movie); }
  // Flash movies play in the display panel, through a control made anew for each movie; a host
  // without a movie control fails every Flash item.
  // StartFlash: a new control filling the panel, placed at `panel` (client coordinates of the
  // show window) and shown, with `movie` loaded; the panel takes no input when `panelDisabled`.
  // Throws when the control fails, leaving nothing of it on screen.
  virtual void StartFlash(const std::filesystem::path&, const Rect&, bool /*panelDisabled*/) {
    throw std::runtime_error("no movie control");
  }
  virtual void PlayFlash() {}
  // Whether the movie still plays; false also when the control does not answer.
  virtual bool FlashMoviePlaying() { return false; }
  // CloseAndStopFlash: stops and unloads the movie, hides the control and the panel, and stops
  // the Flash timer.
  virtual void CloseAndStopFlash() {}
  // The Flash timer: FlashTimerTimer every 100 ms while enabled.
  virtual void SetFlashTimer(bool /*enabled*/) {}
  // Repaints the show window's picture, and the second monitor's when asked.
  virtual void RepaintImages(bool /*alsoSecond*/) {}

  // Puts the frame on screen at once (primary, and second monitor when asked).
  virtual void ShowDirect(const Bitmap32& frame, bool alsoSecond) = 0;
  // Stores the frame in the image of the chosen monitor without showing it yet.
  virtual void StoreFrame(const Bitmap32& frame, bool onPrimary) = 0;
  // Reveals the stored frame through a transition on the chosen monitor; the host calls
  // Slideshow::RestartTimer when a started transition has ended. Returns whether one runs.
  virtual bool StartTransition(const Bitmap32& frame, int effect, int steps, bool onPrimary) = 0;
  virtual bool TransRunning() const = 0;
  virtual bool TransStop() const = 0;
  // Cuts a running transition short (it jumps to its end); with `wait` returns only once it has
  // ended, its last copies made.
  virtual void SkipTransition(bool /*wait*/) {}

  virtual void SetTimer(bool enabled, int intervalMs) = 0;
  virtual void FinishScreenSaver() = 0;
  virtual void DisplayExitBanner() = 0;

  // Animated GIFs: the frames of a GIF file (nothing when the decoder cannot read it; the item
  // is then read as a still picture), the GIF timer, and a composed frame put on the chosen
  // monitor's screen at once.
  virtual std::unique_ptr<GifFrameSource> OpenGif(const std::filesystem::path&) { return nullptr; }
  virtual void SetGifTimer(bool /*enabled*/, int /*intervalMs*/) {}
  virtual void ShowGifFrame(const Bitmap32& /*frame*/, const Rect& /*changed*/, bool /*onPrimary*/) {}
  // A steady clock in milliseconds, for pacing the animation.
  virtual int64_t ClockMs() const;

  // Closes a playing video or Flash item, if any: its player closed, its panel hidden, a
  // video's file deleted.
  virtual void CloseMediaItem() {}
  // Plays the video item on screen again from its start.
  virtual void ReplayVideo() {}
};

// A Flash item's Duration of -2: the movie's end is not watched (the first time it is shown).
// Every negative Duration becomes a day when a Flash item starts.
inline constexpr int kFlashEndNotWatched = -2;
inline constexpr int kFlashNoDurationSeconds = 86400;

// The show's mode flags, from the run state.
struct ShowMode {
  bool previewMode = false;
  bool presentationMode = false;
  bool presentationPlaying = true;
  bool dualMonitor = false;
};

// The slide show: which item comes next and when, and how each item reaches the screen.
class Slideshow {
 public:
  // `package` holds the settings in force; the show keeps a reference.
  Slideshow(Package& package, ShowHost& host, ShowMode mode, Random& random);

  // The background, painted by the caller at start; the logo, when the package has one.
  Bitmap32& Background() { return background_; }
  void SetLogo(std::optional<Bitmap32> logo) { logo_ = std::move(logo); }
  void SetBackgroundPicture(std::optional<Bitmap32> picture) { backgroundPicture_ = std::move(picture); }

  // The show start: the first item without a transition, then the timer.
  void Start();
  // TimerTimer: the next item.
  void TimerTimer();
  // The transition of an item has ended.
  void RestartTimer();
  // The Flash timer's tick: when the movie has ended, the next item comes at once.
  void FlashTimerTimer();
  // LoadImage: puts item `index` (or only the background for -1) on the screen.
  void LoadImage(int index, bool fromDesktop);
  // Ends the decode ahead, if one runs; part of the close sequence. Nothing is decoded ahead
  // afterwards.
  void StopPrefetch();

  // The presentation's controls: step forward or back at once, play, pause.
  void ActNextExecute();
  void ActBackExecute();
  void ActPlayExecute();
  void ActPauseExecute();
  bool PresentationPlaying() const { return mode_.presentationPlaying; }

  // For the presentation's controls and the wallpaper.
  ItemSequencer& Sequencer() { return sequencer_; }
  int CurrentPicture() const { return currentPicture_; }
  // A picture item has been decoded and shown in this run.
  bool PictureShown() const { return pictureShown_; }
  int CurrentItem() const { return currentItem_; }
  bool ShowDirectPending() const { return showDirect_; }
  const std::string& Effects() const { return effects_; }
  const Bitmap32* ItemPicture() const { return itemPicture_ ? &*itemPicture_ : nullptr; }
  void SetVideoPlaying(bool playing) { videoPlaying_ = playing; }
  bool VideoPlaying() const { return videoPlaying_; }

  // The GIF animation of the item on screen: started when the item stands (AnimateGif), one
  // frame per tick of the GIF timer (GifTimerTimer), ended by the next item or the show's end.
  void AnimateGif();
  void StopGif();
  void GifTimerTimer();
  bool GifAnimating() const { return gif_ != nullptr; }

  // MPlayNotify: the video player has finished a command; `successful` when it played to its
  // end. (A device that reports while no video item plays is the host's to close.)
  void MPlayNotify(bool successful);
  bool FlashPlaying() const { return flashPlaying_; }
  // How long item `item` stands: its own duration, or the show's display time.
  int ItemIntervalMs(int item) const;

 private:
  void ChooseNextCounter();
  bool IsSingleFlashItem() const;
  int sizeCodeOf(const TItemRecord& item) const;
  void DrawLogo(Bitmap32& bitmap) const;
  void DrawItemCaption(int index, Bitmap32& bitmap);
  // `file` is the item's temporary file; empty for a picture decoded ahead (already removed).
  void ShowPicture(int index, Bitmap32& frame, bool fromDesktop, const std::filesystem::path& file,
                   std::optional<DecodedPicture> picture);
  // Decodes item `index`'s picture for a frameW x frameH frame under size code `code`; may run
  // on the prefetch thread.
  std::optional<DecodedPicture> DecodeForShow(int index, const std::filesystem::path& file, int code, int frameW,
                                              int frameH, const std::atomic<bool>& cancelled);
  void PrefetchNext();
  // LoadGif: the GIF's frames for the animation, and frame 0 on its logical screen; nothing
  // when the GIF decoder cannot read the file.
  std::optional<DecodedPicture> LoadGif(const std::filesystem::path& file);
  void StartVideo(int index, Bitmap32& frame, int sizeCode, const std::filesystem::path& file);
  void StartFlash(int index, Bitmap32& frame, const std::filesystem::path& file);
  void Present(int index, const Bitmap32& frame, bool onPrimary);
  void RefreshBackground();
  void SetTimer(bool enabled, int intervalMs);
  void EndCurrentItem();
  void StepAtOnce();

  Package& package_;
  ShowHost& host_;
  ShowMode mode_;
  Random& random_;
  ItemSequencer sequencer_;
  MonitorAlternation monitors_;
  std::string effects_;  // the effect list in force; emptied when one item is left
  Bitmap32 background_;
  std::optional<Bitmap32> logo_;
  std::optional<Bitmap32> backgroundPicture_;
  std::optional<Bitmap32> itemPicture_;
  bool showDirect_ = false;
  bool videoPlaying_ = false;
  bool flashPlaying_ = false;
  int currentPicture_ = 0;
  bool pictureShown_ = false;
  int currentItem_ = 0;
  std::optional<int> failedMovie_;  // the movie item the last tick could not start
  bool onPrimary_ = true;
  int timerInterval_ = 5000;
  // The animated GIF of the item on screen.
  std::unique_ptr<GifComposer> gif_;
  std::optional<GifPlayback> gifPlayback_;  // while the animation runs
  Bitmap32 gifBackground_;  // the background with logo and caption: the base of every frame
  Rect gifRect_;            // where the picture lies in the frame
  bool stepPending_ = false;  // Next or Back asked for the next item at once
  bool prefetchStopped_ = false;
  PicturePrefetcher prefetch_;  // last member: its thread ends before anything it reads goes
};

}  // namespace show
