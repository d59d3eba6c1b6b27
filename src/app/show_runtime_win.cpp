/*
 * Carries out the slideshow's requests on Windows. ShowRuntime owns the primary frame image_, the
 * video player and the movie control, and the show::Slideshow it creates calls back into it to
 * extract package members to temporary files, decode pictures, draw frames, start transitions and
 * set timers. A frame goes to image_ and the primary window unless a second-monitor window exists
 * and the call is for it. Requests for timers, finishing and the exit banner go to the callbacks
 * the window supplied. Free helpers extract members, make logos and capture the screen.
 */
#include "app/show_runtime_win.h"

#include "app/own_movie_control_win.h"

#include <system_error>

#include "core/color.h"
#include "core/draw.h"
#include "package/member_extraction.h"
#include "package/temp_files.h"
#include "platform/dpi.h"
#include "platform/picture_reader.h"
#include "show/logo.h"

ShowRuntime::ShowRuntime(HWND window, ImageForm* second, int width, int height, Package& package, std::filesystem::path ownFile,
                         trans::TransitionEngine& engine, Random& random, show::ShowMode mode, Callbacks callbacks,
                         FlashParts flash)
    : window_(window),
      width_(width),
      height_(height),
      dpi_(platform::WindowDpi(window)),
      package_(package),
      ownFile_(std::move(ownFile)),
      engine_(engine),
      callbacks_(std::move(callbacks)),
      second_(second),
      target_(window),
      secondTarget_(second ? second->handle() : window),
      flash_(flash),
      image_(width, height, 0xFF000000u),
      random_(random),
      slideshow_(std::make_unique<show::Slideshow>(package, *this, mode, random)) {
  // The player's notifications are sent to VideoNotify.
  MPlay.OnNotify = [this](platform::MediaNotify status) { VideoNotify(status); };
}

// Paints the whole image one to one at its own size.
void ShowRuntime::Paint(HDC dc) const { trans::DrawBitmapToDC(dc, image_, image_.bounds(), image_.bounds()); }

// Draws into the current frame, so the text stays until a new frame replaces image_.
void ShowRuntime::WriteOnScreen(const std::string& text, int x, int y) {
  show::CaptionText line;
  line.text = text;
  line.fontName = "Tahoma";
  line.fontSize = 8;
  line.fontColor = 0x000000;  // black on white, as a plain canvas writes
  line.boxColor = 0xFFFFFF;
  line.transparent = false;
  line.position = 0;  // top-left, at the margins
  line.marginX = x;
  line.marginY = y;
  show::DrawCaptionText(image_, line);
  // Erase is FALSE, so the window is repainted from image_ without being cleared first.
  InvalidateRect(window_, nullptr, FALSE);
}

bool ExtractOwnMember(const std::filesystem::path& ownFile, const MemberSpan& member, const std::filesystem::path& file) {
  // Opens the program file again for each member; it closes when source goes out of scope.
  std::unique_ptr<FileByteSource> source = FileByteSource::Open(ownFile);
  return source && ExtractMemberFrom(*source, file, member);
}

std::optional<std::filesystem::path> ShowRuntime::extractItemAs(int index, std::string_view prefix) const {
  // An index out of range gives no file instead of failing.
  if (index < 0 || index >= static_cast<int>(package_.items.size())) return std::nullopt;
  const TItemRecord& item = package_.items[index];
  const std::filesystem::path file = TempFilePath(GetTempFolder(), prefix, item.Ext);
  if (!ExtractOwnMember(ownFile_, ItemMember(package_.layout, item), file)) return std::nullopt;
  return file;
}

// ExtractItem and ExtractItemAhead differ only in the file name prefix they pass.
std::optional<std::filesystem::path> ShowRuntime::ExtractItem(int index) { return extractItemAs(index, kItemFilePrefix); }

std::optional<std::filesystem::path> ShowRuntime::ExtractItemAhead(int index) {
  return extractItemAs(index, kNextItemFilePrefix);
}

std::optional<Bitmap32> ShowRuntime::ReadPicture(const std::filesystem::path& file) {
  return platform::ReadPicture(file.wstring());
}

std::optional<DecodedPicture> ShowRuntime::DecodePicture(const std::filesystem::path& file, const NeededSize& needed,
                                                         const std::atomic<bool>& cancelled) {
  // The cancel flag is passed on, so the caller can abandon a decode that is under way.
  return platform::ReadStillPicture(file.wstring(), needed, &cancelled);
}

Bitmap32 ShowRuntime::LoadMask(int index) {
  // An index out of range, a failed extraction or an unreadable file each give an empty bitmap.
  if (index < 0 || index >= static_cast<int>(package_.masks.size())) return {};
  const TMaskRecord& mask = package_.masks[index];
  const std::filesystem::path file = GetTempFolder() / MaskFileName(mask.Kind);
  if (!ExtractOwnMember(ownFile_, MaskMember(package_.layout, mask), file)) return {};
  std::optional<Bitmap32> picture = platform::ReadPicture(file.wstring());
  // The mask file is removed as soon as it has been read, whether or not the read worked.
  RemoveFile(file);
  if (!picture) return {};
  // Every pixel of the mask is made opaque.
  setAlpha(*picture, 255);
  return std::move(*picture);
}

void ShowRuntime::DrawCaption(Bitmap32& bitmap, const show::CaptionText& caption) {
  show::DrawCaptionText(bitmap, caption);
}

void ShowRuntime::RemoveFile(const std::filesystem::path& file) {
  std::error_code ignored;
  // A failure to remove the file is ignored.
  std::filesystem::remove(file, ignored);
}

Bitmap32 ShowRuntime::CopyDesktop() { return CaptureScreen(width_, height_); }

void ShowRuntime::PlayItemSound(int soundIndex) {
  if (callbacks_.playItemSound) callbacks_.playItemSound(soundIndex);
}

std::optional<show::SwfSize> ShowRuntime::ReadSwfSize(const std::filesystem::path& movie) {
  return show::ReadSwfSize(movie);
}

// The previous movie's control goes and a new one fills the panel: the movie control where one
// can be made, else our own player. A control that fails leaves nothing behind: no control, and
// the panel hidden.
void ShowRuntime::StartFlash(const std::filesystem::path& movie, const Rect& panel, bool panelDisabled) {
  std::unique_ptr<platform::TShockwaveFlash>& control = flash_.control;
  // The old control is released even when Stop throws.
  if (control) {
    try {
      control->Stop();
    } catch (const std::exception&) {
      // It goes anyway.
    }
    control.reset();
  }
  try {
    // The movie control is tried first; only an OLE failure falls back to OwnMovieControl, and any
    // other error goes to the outer handler.
    try {
      control = platform::createFlashControl(flash_.panel.handle());
    } catch (const platform::EOleSysError&) {
      control = std::make_unique<OwnMovieControl>(flash_.panel.handle());
    }
    control->setMenu(false);
    control->setVisible(true);
    control->setMovie(movie.wstring());
    // With panelDisabled set, the panel takes no input.
    if (panelDisabled) EnableWindow(flash_.panel.handle(), FALSE);
    flash_.panel.setBounds(panel.left, panel.top, panel.width(), panel.height());
    control->resize(panel.width(), panel.height());
    flash_.panel.setVisible(true);
    // Set only after every step has worked, so CloseMediaItem closes only a movie that fully
    // started.
    flashShown_ = true;
  } catch (...) {
    // Any failure resets the control, hides the panel and passes the exception on to the caller.
    control.reset();
    flash_.panel.setVisible(false);
    throw;
  }
}

void ShowRuntime::PlayFlash() {
  if (flash_.control) flash_.control->Play();
}

bool ShowRuntime::FlashMoviePlaying() {
  try {
    return flash_.control && flash_.control->IsPlaying();
  } catch (const std::exception&) {
    return false;  // a control that does not answer has ended
  }
}

// Every step runs even when the control fails one; such a control is let go of at once.
void ShowRuntime::CloseAndStopFlash() {
  std::unique_ptr<platform::TShockwaveFlash>& control = flash_.control;
  bool failed = false;
  // A step is skipped once the control is null; a step that throws marks the failure, but the
  // later steps still run on the same control.
  auto step = [&](auto&& call) {
    if (!control) return;
    try {
      call(*control);
    } catch (const std::exception&) {
      failed = true;
    }
  };
  step([](platform::TShockwaveFlash& c) { c.Stop(); });
  step([](platform::TShockwaveFlash& c) { c.setPlaying(false); });
  step([](platform::TShockwaveFlash& c) { c.setVisible(false); });
  flash_.panel.setVisible(false);
  step([](platform::TShockwaveFlash& c) { c.setMovie(L"none"); });
  // A control that failed any step is released; one that worked is kept until the next StartFlash
  // replaces it.
  if (failed) control.reset();
  flashShown_ = false;
  // Every close stops the movie timer.
  SetFlashTimer(false);
}

void ShowRuntime::SetFlashTimer(bool enabled) { callbacks_.setFlashTimer(enabled); }

void ShowRuntime::RepaintImages(bool alsoSecond) {
  InvalidateRect(window_, nullptr, FALSE);
  // The second window is repainted only when asked and when it exists.
  if (alsoSecond && second_) InvalidateRect(second_->handle(), nullptr, FALSE);
}

void ShowRuntime::ShowDirect(const Bitmap32& frame, bool alsoSecond) {
  // Stores the frame and paints it at once instead of waiting for WM_PAINT.
  image_ = frame;
  if (alsoSecond && second_) second_->ShowImage(frame);
  if (HDC dc = GetDC(window_)) {
    Paint(dc);
    ReleaseDC(window_, dc);
  }
}

void ShowRuntime::StoreFrame(const Bitmap32& frame, bool onPrimary) {
  // Without a second window, every frame goes to the primary image.
  if (onPrimary || !second_)
    image_ = frame;
  else
    second_->StoreImage(frame);
}

bool ShowRuntime::StartTransition(const Bitmap32& frame, int effect, int steps, bool onPrimary) {
  trans::WindowTarget& target = onPrimary || !second_ ? target_ : secondTarget_;
  // When the transition ends, its callback restarts the slideshow's timer; the return value says
  // whether a transition is actually running.
  engine_.StartTransition(target, frame, effect, 9, steps, false, [this] { slideshow_->RestartTimer(); });
  return engine_.TransRunning();
}

bool ShowRuntime::TransRunning() const { return engine_.TransRunning(); }
bool ShowRuntime::TransStop() const { return engine_.flags().stop.load(); }
void ShowRuntime::SkipTransition(bool wait) {
  // When no transition is running there is nothing to skip.
  if (!engine_.TransRunning()) return;
  engine_.flags().skip = true;
  // The worker's copies run on this thread: waiting serves them until the worker has ended.
  if (wait) engine_.waitForWorker();
}

void ShowRuntime::SetTimer(bool enabled, int intervalMs) { callbacks_.setTimer(enabled, intervalMs); }
void ShowRuntime::FinishScreenSaver() { callbacks_.finishScreenSaver(); }
void ShowRuntime::DisplayExitBanner() { callbacks_.displayExitBanner(); }

std::optional<Bitmap32> MakeLogo(const std::filesystem::path& file, uint32_t transparentColor) {
  // An unreadable logo file gives no logo.
  std::optional<DecodedPicture> picture = platform::ReadStillPicture(file.wstring());
  if (!picture) return std::nullopt;
  return show::MakeLogo(std::move(*picture), transparentColor);
}

Bitmap32 CaptureScreen(int width, int height) {
  // Starts black and opaque, so a failed screen DC still gives a black picture of the requested
  // size.
  Bitmap32 screen(width, height, 0xFF000000u);
  if (HDC dc = GetDC(nullptr)) {
    trans::ReadDCIntoBitmap(dc, screen);
    ReleaseDC(nullptr, dc);
  }
  return screen;
}
