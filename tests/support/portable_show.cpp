/*
 * Runs the package reader and the slide show over a file image held in memory. Run gives ReadData
 * a Hooks object, which decodes the banner, background and logo sections as small pictures, merges
 * stored settings from the options' store into the package, and counts reported failures. The
 * background it paints into a shared bitmap, and the logo and background picture it keeps, are
 * then handed to a Slideshow. Host serves that show: it copies members into a name-to-bytes map
 * instead of files, draws caption boxes without text, and runs the first few transitions to
 * completion in one call. A loop of timer ticks then drives the show until it finishes or the
 * ticks run out.
 */
#include "portable_show.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "core/draw.h"
#include "package/member_extraction.h"
#include "package/read_data.h"
#include "settings/interface_texts.h"
#include "settings/settings_io.h"
#include "settings/show_settings.h"
#include "show/background.h"
#include "show/picture_effects.h"
#include "show/placement.h"
#include "show/slideshow.h"
#include "show/transition_choice.h"
#include "trans/effect_context.h"
#include "trans/transition_engine.h"

namespace portable_show {

namespace {

// Accepts every write and keeps all bytes in order.
struct MemorySink final : ByteSink {
  std::vector<uint8_t> bytes;
  bool open() override { return true; }
  bool write(const uint8_t* data, size_t n) override {
    bytes.insert(bytes.end(), data, data + n);
    return true;
  }
};

// Empty when CopyMember reports failure; otherwise the member's whole bytes.
std::optional<std::vector<uint8_t>> Extract(ByteSource& source, const MemberSpan& member) {
  MemorySink sink;
  if (!CopyMember(source, member, sink)) return std::nullopt;
  return std::move(sink.bytes);
}

// Empty when the copy fails or the member has fewer than two bytes.
std::optional<Bitmap32> PictureOf(ByteSource& source, const MemberSpan& member) {
  const auto bytes = Extract(source, member);
  return bytes ? SmallPicture(*bytes) : std::nullopt;
}

// Captions of the panel, as the panel asks for their replacements.
constexpr const char* kPanelTexts[] = {"General", "Position", "Effects", "Sound", "Behavior", "OK", "Cancel"};

// The player's ReadData hooks with every Windows part left out.
class Hooks final : public ReadDataHooks {
 public:
  Hooks(ByteSource& source, const Options& options, Bitmap32& background)
      : source_(source), options_(options), background_(background), random_(options.seed) {}

  void ShowPanelBanner(const Package& p) override {
    picture_ = PictureOf(source_, SectionMember(p.layout, p.header, Section::Banner));
  }
  void ApplyInterfaceTexts(const std::string& text) override {
    const InterfaceTexts texts = ParseInterfaceTexts(text, "Screen Saver");
    // Each panel caption is looked up through the parsed texts; only the total length of the
    // translations is kept.
    for (const char* caption : kPanelTexts) translated_ += texts.Translate(caption).size();
  }
  bool ReadStoredSettings(Package& p) override {
    // The package's own settings are the starting point handed to readSettings. When it fails, the
    // package is left as it was; on success the result is written back into the header and
    // strings.
    TShowSettings s = settingsFromPackage(p.header, p.strings);
    if (!readSettings(options_.store, s)) return false;
    settings_ = s;
    applySettingsToPackage(settings_, p.header, p.strings);
    return true;
  }
  std::filesystem::path TempFolder() override { return {}; }
  bool PaintBackground(const Package& p, const std::filesystem::path&) override {
    std::optional<Bitmap32> picture;
    // A package without a background section paints with no picture; one whose section cannot be
    // copied or decoded fails the read.
    if (p.header.BackgroundPackedSize > 0) {
      picture = PictureOf(source_, SectionMember(p.layout, p.header, Section::Background));
      if (!picture) return false;
    }
    show::BackgroundSettings s = show::BackgroundSettingsOf(p.header);
    // The desktop bitmap handed to SetUpBackground is a solid one of the frame's size.
    const Bitmap32 desktop(background_.width(), background_.height(), 0xFF336699u);
    show::SetUpBackground(background_, s, random_, &desktop, picture ? &*picture : nullptr);
    // Kept for Run, which stores the chosen colours back into the header after ReadData.
    colours = s;
    backgroundPicture = std::move(picture);
    return true;
  }
  void LoadLogo(const Package& p) override {
    // No logo when the packed size is zero or negative; the transparent colour, unless clNone,
    // goes with the back colour to KeyOutColor.
    if (p.header.LogoPackedSize <= 0) return;
    logo = PictureOf(source_, SectionMember(p.layout, p.header, Section::Logo));
    if (logo && p.header.LogoTransparentColor != clNone)
      show::KeyOutColor(*logo, p.header.LogoTransparentColor, p.header.BackColor);
  }
  void ForcePresentationExits(Package& p) override {
    forcePresentationExits(settings_);
    // Only ExitESC is copied back from the forced settings into the header.
    p.header.ExitESC = settings_.ExitESC;
  }
  void ReportFailure(const ReadFailureMessage&) override { ++failures; }

  // Read by Run after ReadData returns; logo and backgroundPicture are moved out into the show.
  int failures = 0;
  std::optional<show::BackgroundSettings> colours;
  std::optional<Bitmap32> backgroundPicture;
  std::optional<Bitmap32> logo;

 private:
  ByteSource& source_;
  const Options& options_;
  Bitmap32& background_;
  Random random_;
  TShowSettings settings_;
  std::optional<Bitmap32> picture_;
  size_t translated_ = 0;
};

// Copies straight into the screen, on the calling thread.
class ScreenTarget final : public trans::TransitionTarget {
 public:
  explicit ScreenTarget(Bitmap32& screen) : screen_(screen) {}
  // Fills the frame from the same rectangle of the screen, so a transition's old frame is what is
  // on screen.
  void capture(Bitmap32& frame) override { copyRect(frame, frame.bounds(), screen_, frame.bounds()); }
  void copy(trans::FrameSource, const Bitmap32& source, const Rect& src, const Rect& dst) override {
    // The frame-source argument is ignored; every copy lands on the screen bitmap.
    copyRect(screen_, dst, source, src);
  }

 private:
  Bitmap32& screen_;
};

// The show window: members go to memory, files are names in a map, transitions are drawn at
// once without pacing.
class Host final : public show::ShowHost {
 public:
  Host(ByteSource& source, const Package& package, const Options& options)
      : source_(source), package_(package), options_(options), screen_(options.frameWidth, options.frameHeight) {}

  int frameWidth() const override { return options_.frameWidth; }
  int frameHeight() const override { return options_.frameHeight; }
  int windowWidth() const override { return options_.frameWidth; }

  std::optional<std::filesystem::path> ExtractItem(int index) override {
    if (index < 0 || index >= static_cast<int>(package_.items.size())) return std::nullopt;
    const TItemRecord& item = package_.items[index];
    auto bytes = Extract(source_, ItemMember(package_.layout, item));
    if (!bytes) return std::nullopt;
    // Every item with the same extension gets the same name, so a later extraction replaces the
    // earlier bytes in the map.
    const std::filesystem::path file = "SSIMG" + item.Ext;
    files_[file] = std::move(*bytes);
    return file;
  }
  std::optional<Bitmap32> ReadPicture(const std::filesystem::path& file) override {
    auto it = files_.find(file);
    // An unknown name, or stored bytes shorter than two, give no picture.
    return it == files_.end() ? std::nullopt : SmallPicture(it->second);
  }
  Bitmap32 LoadMask(int index) override {
    if (index < 0 || index >= static_cast<int>(package_.masks.size())) return {};
    std::optional<Bitmap32> mask = PictureOf(source_, MaskMember(package_.layout, package_.masks[index]));
    if (!mask) return {};
    // A bad index or a failed copy gives an empty bitmap; a loaded mask has its alpha set to 255.
    setAlpha(*mask, 255);
    return std::move(*mask);
  }
  void DrawCaption(Bitmap32& bitmap, const show::CaptionText& c) override {
    // A text block as wide as its characters at the font's size, where the platform draws it.
    const int64_t points = c.fontSize < 0 ? -int64_t{c.fontSize} : c.fontSize;
    const int blockW = static_cast<int>(std::min<int64_t>(points * static_cast<int64_t>(c.text.size()), 1 << 20));
    const int blockH = static_cast<int>(points * 4 / 3);
    const Rect placed = show::AnchorRect(c.position, c.marginX, c.marginY, bitmap.width(), bitmap.height(), blockW, blockH);
    const Rect box{placed.left - 5, placed.top - 5, placed.right + 5, placed.bottom + 5};
    // No glyphs are drawn. Only the box is filled, in the box colour with its top byte cleared,
    // and only when the caption is not transparent.
    if (!c.transparent) fillRect(bitmap, box, toArgb(c.boxColor & 0xFFFFFF));
  }
  void RemoveFile(const std::filesystem::path& file) override { files_.erase(file); }
  Bitmap32 CopyDesktop() override { return Bitmap32(options_.frameWidth, options_.frameHeight, 0xFF203040u); }

  void PlayItemSound(int soundIndex) override {
    if (soundIndex >= 0 && soundIndex < static_cast<int>(package_.sounds.size()))
      Extract(source_, SoundMember(package_.layout, package_.sounds[soundIndex]));
  }
  bool StartVideo(int, const std::filesystem::path&, int) override { return false; }
  std::optional<show::SwfSize> ReadSwfSize(const std::filesystem::path& movie) override {
    auto it = files_.find(movie);
    // An unknown movie name throws SwfError rather than returning nothing.
    if (it == files_.end()) throw show::SwfError("no such movie");
    return show::SwfFrameSize(it->second);
  }
  void StartFlash(const std::filesystem::path&, const Rect&, bool) override {}
  void PlayFlash() override {}
  bool FlashMoviePlaying() override { return false; }
  void CloseAndStopFlash() override {}
  void SetFlashTimer(bool) override {}
  void RepaintImages(bool) override {}

  void ShowDirect(const Bitmap32& frame, bool) override {
    copyRect(screen_, screen_.bounds(), frame, frame.bounds());
    ++itemsShown;
  }
  void StoreFrame(const Bitmap32&, bool) override {}
  // Every call counts as one item shown. With transitionsDrawn 2, the first two calls with a
  // non-zero effect run it. Later calls, like effect 0, copy the frame at once and return false.
  bool StartTransition(const Bitmap32& frame, int effect, int steps, bool) override {
    ++itemsShown;
    if (effect == 0 || transitions >= options_.transitionsDrawn) {
      copyRect(screen_, screen_.bounds(), frame, frame.bounds());
      return false;
    }
    ++transitions;
    ScreenTarget target(screen_);
    trans::TransitionFlags flags;
    flags.steps = steps;
    Bitmap32 old(frame.width(), frame.height());
    // The current screen becomes the old frame the effect starts from.
    target.capture(old);
    trans::EffectContext ctx(target, flags, frame, std::move(old), 0, options_.seed);
    // Execute runs the whole effect before returning, so TransRunning and TransStop answer false.
    trans::Execute(ctx, effect);
    // Tells Run to restart the show's timer after this tick.
    transitionEnded = true;
    return true;
  }
  bool TransRunning() const override { return false; }
  bool TransStop() const override { return false; }
  void SkipTransition(bool) override {}  // transitions here are drawn whole, at once
  void CloseMediaItem() override {}
  // Only the enabled flag is kept; the interval is ignored.
  void SetTimer(bool enabled, int) override { timerEnabled = enabled; }
  // Ends Run's tick loop before its count runs out.
  void FinishScreenSaver() override { finished = true; }
  void DisplayExitBanner() override {}

  int itemsShown = 0;
  int transitions = 0;
  bool transitionEnded = false;
  bool timerEnabled = false;
  bool finished = false;

 private:
  ByteSource& source_;
  const Package& package_;
  const Options& options_;
  Bitmap32 screen_;
  std::map<std::filesystem::path, std::vector<uint8_t>> files_;
};

}  // namespace

std::optional<Bitmap32> SmallPicture(std::span<const uint8_t> bytes) {
  if (bytes.size() < 2) return std::nullopt;
  // Width and height each fall between 1 and 24: leading bytes 5 and 30 give a picture 6 wide and
  // 7 high.
  const int w = 1 + bytes[0] % 24, h = 1 + bytes[1] % 24;
  Bitmap32 picture(w, h);
  const std::span<const uint8_t> body = bytes.subspan(2);
  for (int i = 0; i < w * h; ++i) {
    uint32_t pixel = 0;
    // Each pixel takes four body bytes, big-endian, wrapping around the body. With body bytes a,
    // b, c, pixel 0 is a b c a and pixel 1 is b c a b. An empty body leaves every pixel 0.
    for (int b = 0; b < 4 && !body.empty(); ++b) pixel = pixel << 8 | body[(4 * static_cast<size_t>(i) + b) % body.size()];
    picture.at(i % w, i / w) = pixel;
  }
  return picture;
}

MemorySettingsStore StoreFromBytes(std::span<const uint8_t> bytes) {
  MemorySettingsStore store;
  size_t at = 0;
  for (const SettingDescriptor& d : settingDescriptors()) {
    // Stops at the first descriptor without six whole bytes left; later settings stay absent.
    if (at + 6 > bytes.size()) break;
    const uint8_t* b = &bytes[at];
    at += 6;
    // Bytes 1 to 4 are little-endian: 0x10 0 0 0 gives 16.
    const uint32_t number = b[1] | b[2] << 8 | b[3] << 16 | static_cast<uint32_t>(b[4]) << 24;
    switch (b[0] % 4) {
      case 1: store.put(d.name, StoredValue::ofDword(number)); break;
      // The text is b[5] % 5 characters taken from byte 1 onwards, each widened to one char16_t: a
      // b[5] of 7 takes two characters.
      case 2: store.put(d.name, StoredValue::ofText(std::u16string(b + 1, b + 1 + b[5] % 5))); break;
      case 3: store.put(d.name, StoredValue::ofOther()); break;
      // Kind 0 leaves the setting absent.
      default: break;
    }
  }
  return store;
}

Outcome Run(std::span<const uint8_t> file, const Options& options) {
  MemoryByteSource source(file);
  Package package;
  Bitmap32 background(options.frameWidth, options.frameHeight);
  Hooks hooks(source, options, background);
  Outcome outcome;
  outcome.read = ReadData(source, {false, options.presentationMode}, package, hooks);
  outcome.failureMessages = hooks.failures;
  // After a failed read only read and failureMessages are set.
  if (!outcome.read) return outcome;
  // Colours exist only when PaintBackground succeeded during the read.
  if (hooks.colours) show::StoreBackgroundChoices(*hooks.colours, package.header);

  Host host(source, package, options);
  Random random(options.seed);
  show::ShowMode mode;
  mode.presentationMode = options.presentationMode;
  show::Slideshow show(package, host, mode, random);
  // The background painted during ReadData becomes the show's background before Start.
  copyRect(show.Background(), show.Background().bounds(), background, background.bounds());
  show.SetLogo(std::move(hooks.logo));
  show.SetBackgroundPicture(std::move(hooks.backgroundPicture));
  show.Start();
  for (int tick = 0; tick < options.ticks && !host.finished; ++tick) {
    // The presentation's Back now and then, as its control bar would ask.
    if (options.presentationMode && tick % 3 == 2) show.Sequencer().goBack = true;
    show.TimerTimer();
    // std::exchange clears the flag, so only a tick whose transition ended restarts the timer.
    if (std::exchange(host.transitionEnded, false)) show.RestartTimer();
  }
  outcome.itemsShown = host.itemsShown;
  outcome.transitions = host.transitions;
  return outcome;
}

}  // namespace portable_show
