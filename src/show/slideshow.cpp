#include "show/slideshow.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "core/area_reduce.h"
#include "core/draw.h"
#include "show/item_kind.h"
#include "show/picture_effects.h"
#include "show/picture_size.h"
#include "show/placement.h"
#include "show/transition_choice.h"

namespace show {

namespace {

CaptionText captionOf(const TItemRecord& item) {
  CaptionText c;
  c.text = item.Caption;
  c.fontColor = item.CaptionColor;
  c.boxColor = item.CaptionBackColor;
  c.fontName = item.CaptionFont;
  c.fontSize = item.CaptionSize;
  c.styleBits = item.CaptionStyle;
  c.marginX = item.CaptionX;
  c.marginY = item.CaptionY;
  c.position = item.CaptionPosition;
  c.transparent = item.CaptionTransparent != 0;
  c.multiLine = item.CaptionMultiLine != 0;
  c.shadow = item.CaptionShadow != 0;
  return c;
}

}  // namespace

std::optional<DecodedPicture> ShowHost::DecodePicture(const std::filesystem::path& file, const NeededSize&,
                                                      const std::atomic<bool>&) {
  std::optional<Bitmap32> pixels = ReadPicture(file);
  if (!pixels) return std::nullopt;
  return WholePicture(std::move(*pixels));
}

Slideshow::Slideshow(Package& package, ShowHost& host, ShowMode mode, Random& random)
    : package_(package),
      host_(host),
      mode_(mode),
      random_(random),
      sequencer_(package.header.ItemCount, package.header.DisplayOrder, package.header.IntroItem),
      effects_(package.strings[psEffect]),
      background_(host.frameWidth(), host.frameHeight()) {}

void Slideshow::ChooseNextCounter() {
  if (sequencer_.ChooseNextCounter(random_)) effects_.clear();
}

namespace {
// Seconds as a timer interval: at least a second (a stored 0 would make the show race) and
// never past what a 32-bit interval holds.
int secondsToMs(int64_t seconds) {
  return static_cast<int>(std::clamp<int64_t>(seconds * 1000, 1000, std::numeric_limits<int32_t>::max()));
}
}  // namespace

int Slideshow::ItemIntervalMs(int item) const {
  const auto& items = package_.items;
  if (item >= 0 && item < static_cast<int>(items.size()) && items[item].Duration > 0)
    return secondsToMs(items[item].Duration);
  return secondsToMs(package_.header.Seconds);
}

int Slideshow::sizeCodeOf(const TItemRecord& item) const {
  return item.Stretch != -1 ? item.Stretch : package_.header.Stretch;
}

bool Slideshow::IsSingleFlashItem() const {
  return package_.header.ItemCount == 1 && !package_.items.empty() &&
         KindOfExtension(package_.items[0].Ext) == ItemKind::Flash;
}

void Slideshow::SetTimer(bool enabled, int intervalMs) {
  timerInterval_ = intervalMs;
  host_.SetTimer(enabled, intervalMs);
}

void Slideshow::Start() {
  const TPackageHeader& h = package_.header;
  sequencer_.nextIndex = -1;
  if (h.IntroItem && h.ItemCount > 0)
    sequencer_.nextIndex = 0;
  else
    ChooseNextCounter();
  showDirect_ = true;
  const bool desktopStart = h.DesktopStart;
  LoadImage(sequencer_.nextIndex, desktopStart);
  if (!desktopStart) ChooseNextCounter();
  // The second item is decoded while the first stands; the first item's time counts from when
  // the window shows it (the host restarts the timer then).
  PrefetchNext();
  if (h.ItemCount > 0 && !videoPlaying_) {
    if (desktopStart) {
      SetTimer(true, 1);  // the first item follows at once, from the desktop picture
    } else {
      bool enabled = true;
      if (h.ItemCount == 1 && !IsSingleFlashItem()) enabled = false;
      if (mode_.presentationMode && !mode_.presentationPlaying) enabled = false;
      SetTimer(enabled, ItemIntervalMs(currentItem_));
    }
  } else {
    SetTimer(false, timerInterval_);
  }
  package_.header.DesktopStart = false;
}

void Slideshow::TimerTimer() {
  if (host_.TransStop()) {
    host_.FinishScreenSaver();
    return;
  }
  stepPending_ = false;
  SetTimer(false, timerInterval_);
  StopGif();
  if (flashPlaying_) {
    flashPlaying_ = false;
    host_.CloseAndStopFlash();
    host_.RepaintImages(mode_.dualMonitor);
  }
  failedMovie_.reset();
  if (!mode_.previewMode) LoadImage(sequencer_.nextIndex, false);
  ChooseNextCounter();
  PrefetchNext();
  const int interval = ItemIntervalMs(failedMovie_.value_or(currentItem_));
  const TPackageHeader& h = package_.header;
  bool enabled = !(h.ItemCount <= 1 || mode_.previewMode || videoPlaying_ || host_.TransRunning() ||
                   (mode_.presentationMode && !mode_.presentationPlaying));
  if (IsSingleFlashItem()) enabled = true;
  SetTimer(enabled, interval);
}

void Slideshow::RestartTimer() {
  if (stepPending_)
    SetTimer(true, 1);  // a step asked for during the transition keeps its immediate tick
  else if (!mode_.presentationMode || mode_.presentationPlaying)
    SetTimer(true, timerInterval_);
  if (host_.TransStop()) {
    host_.FinishScreenSaver();
    host_.DisplayExitBanner();
  } else {
    AnimateGif();
  }
}

// Next and Back: a playing video or Flash item is closed first (its end would otherwise advance
// the show once more) and a running transition jumps to its end.
void Slideshow::EndCurrentItem() {
  host_.CloseMediaItem();
  videoPlaying_ = false;
  flashPlaying_ = false;
  if (host_.TransRunning()) host_.SkipTransition(true);
}

// The timer shows the chosen item at once, also when a transition's end restarts it meanwhile.
void Slideshow::StepAtOnce() {
  stepPending_ = true;
  SetTimer(true, 1);
}

void Slideshow::ActNextExecute() {
  EndCurrentItem();
  StepAtOnce();
}

void Slideshow::ActBackExecute() {
  EndCurrentItem();
  sequencer_.nextIndex = sequencer_.prevIndex;
  sequencer_.goBack = true;
  ChooseNextCounter();
  StepAtOnce();
}

void Slideshow::ActPlayExecute() {
  mode_.presentationPlaying = true;
  // During a transition its end starts the timer.
  if (!host_.TransRunning()) SetTimer(true, 1);
}

void Slideshow::ActPauseExecute() {
  mode_.presentationPlaying = false;
  stepPending_ = false;
  SetTimer(false, timerInterval_);
  host_.SkipTransition(false);
}

void Slideshow::FlashTimerTimer() {
  if (!flashPlaying_ || host_.FlashMoviePlaying()) return;
  SetTimer(true, 1);  // the show timer ends the movie and brings the next item at once
  host_.RepaintImages(mode_.dualMonitor);
}

void Slideshow::RefreshBackground() {
  BackgroundSettings s = BackgroundSettingsOf(package_.header);
  show::RefreshBackground(background_, s, random_, backgroundPicture_ ? &*backgroundPicture_ : nullptr);
  StoreBackgroundChoices(s, package_.header);
}

void Slideshow::LoadImage(int index, bool fromDesktop) {
  RefreshBackground();
  const bool validIndex = index >= 0 && index < static_cast<int>(package_.items.size());
  Bitmap32 frame = background_;
  const bool isGif = validIndex && KindOfExtension(package_.items[index].Ext) == ItemKind::AnimatedGif;
  if (isGif) {
    gifBackground_ = background_;
    setAlpha(gifBackground_, 255);
    DrawLogo(gifBackground_);
    DrawItemCaption(index, gifBackground_);
  }
  try {
    if (fromDesktop) {
      Bitmap32 desktop = host_.CopyDesktop();
      copyRect(frame, frame.bounds(), desktop, frame.bounds());
      host_.StoreFrame(frame, true);
    }
    // A picture decoded ahead for this index comes ready; one decoded for another is dropped.
    std::optional<DecodedPicture> ready = fromDesktop ? std::nullopt : prefetch_.Take(index);
    if (!validIndex) return;  // no item (or an index past the table): only the background
    flashPlaying_ = false;
    StopGif();
    const TItemRecord& item = package_.items[index];
    const int sizeCode = sizeCodeOf(item);
    if (ready) {
      ShowPicture(index, frame, false, {}, std::move(ready));  // its file is gone already
      showDirect_ = false;
      return;
    }
    const std::optional<std::filesystem::path> file = host_.ExtractItem(index);
    if (!file) return;
    switch (KindOfExtension(item.Ext)) {
      case ItemKind::Flash:
        StartFlash(index, frame, *file);
        break;
      case ItemKind::Video:
        StartVideo(index, frame, sizeCode, *file);
        break;
      case ItemKind::AnimatedGif:
      case ItemKind::Picture: {
        std::optional<DecodedPicture> picture;
        if (!fromDesktop) {
          const std::atomic<bool> never{false};
          if (isGif) picture = LoadGif(*file);
          if (!picture) picture = DecodeForShow(index, *file, sizeCode, frame.width(), frame.height(), never);
          if (!picture) {
            host_.RemoveFile(*file);
            throw std::runtime_error("unreadable picture");
          }
        }
        ShowPicture(index, frame, fromDesktop, *file, std::move(picture));
        host_.RemoveFile(*file);
        break;
      }
    }
    showDirect_ = false;
  } catch (...) {
    // An item that fails leaves the screen as it was; the show goes on at the next tick.
  }
}

std::optional<DecodedPicture> Slideshow::DecodeForShow(int index, const std::filesystem::path& file, int code,
                                                       int frameW, int frameH, const std::atomic<bool>& cancelled) {
  const TItemRecord& item = package_.items[index];
  if (KindOfExtension(item.Ext) == ItemKind::AnimatedGif) {
    std::optional<Bitmap32> pixels = host_.ReadPicture(file);  // frame 0; its own transparency
    if (!pixels) return std::nullopt;
    return WholePicture(std::move(*pixels));
  }
  const auto shown = [code, frameW, frameH](int w, int h) { return ShownSize(code, frameW, frameH, w, h); };
  std::optional<DecodedPicture> picture = host_.DecodePicture(file, shown, cancelled);
  if (!picture || cancelled) return std::nullopt;
  // A reduction is done here, by area, so the placement draws the picture at its own size.
  const PictureSize size = shown(picture->fullWidth, picture->fullHeight);
  if (reducedOnSomeAxis(picture->pixels.width(), picture->pixels.height(), size.width, size.height))
    picture->pixels = reduceByArea(picture->pixels, size.width, size.height);
  return picture;
}

void Slideshow::PrefetchNext() {
  const int next = sequencer_.nextIndex;
  if (prefetchStopped_ || mode_.previewMode || !host_.CanPrefetch()) return;
  if (next < 0 || next >= static_cast<int>(package_.items.size())) return;
  if (KindOfExtension(package_.items[next].Ext) != ItemKind::Picture) return;
  // What the decode needs from the show is taken here, on the main thread; on its own thread it
  // reads only the item table, which stays as it is during the show.
  const int code = sizeCodeOf(package_.items[next]);
  const int frameW = background_.width(), frameH = background_.height();
  try {
    prefetch_.Request(next, [this, code, frameW, frameH](int index, const std::atomic<bool>& cancelled)
                                -> std::optional<DecodedPicture> {
      const std::optional<std::filesystem::path> file = host_.ExtractItemAhead(index);
      if (!file) return std::nullopt;
      std::optional<DecodedPicture> picture =
          cancelled ? std::nullopt : DecodeForShow(index, *file, code, frameW, frameH, cancelled);
      host_.RemoveFile(*file);
      return picture;
    });
  } catch (...) {
    // No thread to decode ahead: the item is decoded when it is due.
  }
}

void Slideshow::StopPrefetch() {
  prefetchStopped_ = true;
  prefetch_.Cancel();
}

void Slideshow::ShowPicture(int index, Bitmap32& frame, bool fromDesktop, const std::filesystem::path&,
                            std::optional<DecodedPicture> picture) {
  const TItemRecord& item = package_.items[index];
  const bool isGif = KindOfExtension(item.Ext) == ItemKind::AnimatedGif;
  if (!fromDesktop) {
    itemPicture_.reset();
    itemPicture_ = std::move(picture->pixels);
    ApplyImageEffects(*itemPicture_, item.ImageEffects);
    std::optional<Bitmap32> mask;
    if (item.MaskIndex >= 0) mask = host_.LoadMask(item.MaskIndex);
    // Placed by its full size, drawn from the pixels decoded for that place.
    const Rect rect = PictureRect(sizeCodeOf(item), frame.width(), frame.height(), picture->fullWidth,
                                  picture->fullHeight, random_);
    // Alpha is reset for readers that leave garbage in it; a format's real alpha is kept.
    gifRect_ = rect;
    ComposePicture(*itemPicture_, frame, rect, !isGif && !picture->hasAlpha, mask ? &*mask : nullptr);
    currentPicture_ = currentItem_ = index;
    pictureShown_ = true;
    DrawLogo(frame);
    DrawItemCaption(index, frame);
    onPrimary_ = monitors_.Next(mode_.dualMonitor);
    host_.StoreFrame(frame, onPrimary_);
  }
  if (item.SoundIndex >= 0 && !package_.header.Mute) host_.PlayItemSound(item.SoundIndex);
  Present(index, frame, onPrimary_);
}

// The movie's file stays: the control reads it while it plays, and the next item of the same
// extension overwrites it.
void Slideshow::StartFlash(int index, Bitmap32& frame, const std::filesystem::path& file) {
  TItemRecord& item = package_.items[index];
  DrawLogo(frame);
  host_.ShowDirect(frame, mode_.dualMonitor);
  const int screenW = host_.frameWidth(), screenH = host_.frameHeight();
  // A movie whose header does not tell its size is placed as one of the screen's size.
  const std::optional<SwfSize> size = host_.ReadSwfSize(file);
  const Rect movie = size ? Rect{0, 0, size->width, size->height} : Rect{0, 0, screenW, screenH};
  const Rect panel = DisplayPanelBounds(sizeCodeOf(item), movie, screenW, screenH, random_);
  try {
    host_.StartFlash(file, panel, package_.header.ExitMouseMove);
  } catch (...) {
    // A movie that cannot start keeps the screen for its own item's time, not for the time of
    // the item before it (a day, when that was a movie whose end is watched).
    failedMovie_ = index;
    throw;
  }
  flashPlaying_ = true;
  // -2: the movie's end is not watched, only this time (the duration becomes a day below).
  if (item.Duration != kFlashEndNotWatched) host_.SetFlashTimer(true);
  if (item.Duration < 0) item.Duration = kFlashNoDurationSeconds;
  currentPicture_ = -1;
  currentItem_ = index;
  package_.header.DesktopStart = false;
  host_.PlayFlash();
}

void Slideshow::Present(int index, const Bitmap32& frame, bool onPrimary) {
  if (showDirect_) {
    host_.ShowDirect(frame, mode_.dualMonitor);
    AnimateGif();
    return;
  }
  const TItemRecord& item = package_.items[index];
  std::string effects = effects_;
  int speed = package_.header.EffectSpeed;
  if (item.EffectSpeed != -1) {
    effects = item.Effects;
    speed = item.EffectSpeed;
  }
  const int steps = StepsForSpeed(WidthAt96Dpi(host_.windowWidth(), host_.windowDpi()), speed);
  if (!host_.StartTransition(frame, RandomEffect(effects, random_), steps, onPrimary)) AnimateGif();
}

std::optional<DecodedPicture> Slideshow::LoadGif(const std::filesystem::path& file) {
  gifPlayback_.reset();
  gif_ = GifComposer::Create(host_.OpenGif(file));
  if (!gif_) return std::nullopt;
  const Bitmap32* first = gif_->Render(0);
  if (!first) {
    gif_.reset();
    return std::nullopt;
  }
  return WholePicture(*first);
}

void Slideshow::StartVideo(int index, Bitmap32& frame, int sizeCode, const std::filesystem::path& file) {
  // The background stands behind the video's panel, without a transition.
  DrawLogo(frame);
  host_.ShowDirect(frame, mode_.dualMonitor);
  videoPlaying_ = host_.StartVideo(index, file, sizeCode);
  if (!videoPlaying_) {
    // Failed like an unreadable picture: the show goes on at the next tick, and the file the
    // player could not open is not left behind.
    host_.RemoveFile(file);
    throw std::runtime_error("video did not start");
  }
  currentPicture_ = -1;
  currentItem_ = index;
  package_.header.DesktopStart = false;
}

void Slideshow::MPlayNotify(bool successful) {
  if (!successful || !videoPlaying_) return;
  if (package_.header.ItemCount == 1) {
    host_.ReplayVideo();  // a single video repeats without end
  } else {
    host_.CloseMediaItem();
    videoPlaying_ = false;
    SetTimer(true, 1);  // the next item at once
  }
}

int64_t ShowHost::ClockMs() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void Slideshow::AnimateGif() {
  if (!gif_ || gif_->FrameCount() <= 1) return;
  gifPlayback_.emplace(*gif_, gifBackground_, gifRect_, host_.ClockMs());
  host_.SetGifTimer(true, 1);
}

void Slideshow::StopGif() {
  host_.SetGifTimer(false, 0);
  gifPlayback_.reset();
  gif_.reset();
}

void Slideshow::GifTimerTimer() {
  host_.SetGifTimer(false, 0);
  if (!gifPlayback_) return;
  const GifPlayback::Step step = gifPlayback_->Tick(host_.ClockMs());
  if (!step.frame) return;
  host_.ShowGifFrame(*step.frame, step.changed, onPrimary_);
  // The wait is reckoned after the drawing and painting, from the time the next frame is due.
  if (step.nextDueMs)
    host_.SetGifTimer(true, static_cast<int>(std::clamp<int64_t>(*step.nextDueMs - host_.ClockMs(), 1, INT32_MAX)));
}

void Slideshow::DrawLogo(Bitmap32& bitmap) const {
  if (!logo_) return;
  const TPackageHeader& h = package_.header;
  const Rect r = AnchorRect(h.LogoPosition, h.LogoX, h.LogoY, bitmap.width(), bitmap.height(), logo_->width(),
                            logo_->height());
  blendOver(bitmap, r.left, r.top, *logo_, 255);
}

void Slideshow::DrawItemCaption(int index, Bitmap32& bitmap) {
  if (index < 0 || index >= static_cast<int>(package_.items.size())) return;
  const TItemRecord& item = package_.items[index];
  if (item.Caption.empty()) return;
  host_.DrawCaption(bitmap, captionOf(item));
}

}  // namespace show
