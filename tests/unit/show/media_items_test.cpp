// Animated GIF and video items in the slide show, with a host that records what it is asked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "show/slideshow.h"

using namespace show;

namespace {

// Colours as opaque ARGB. kBack equals the 0x202020 background that package() sets.
constexpr uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu, kBack = 0xFF202020u;

// Solid full-screen frames of the given colours (0 = transparent) and delays.
class SolidGif : public GifFrameSource {
 public:
  SolidGif(std::vector<uint32_t> colours, std::vector<int> delays, bool loop) : colours_(std::move(colours)) {
    info_.width = 4;
    info_.height = 4;
    info_.loop = loop;
    // One frame entry per delay: full rect, delay in ms and disposal.
    for (int d : delays) info_.frames.push_back({{0, 0, 4, 4}, d, GifDisposal::Keep});
  }
  const GifInfo& Info() const override { return info_; }
  std::optional<Bitmap32> DecodeFrame(int index) override { return Bitmap32(4, 4, colours_[index]); }

 private:
  GifInfo info_;
  std::vector<uint32_t> colours_;
};

// Records what the slideshow asks of it. `screen` is the last frame shown by any path. `timer` and
// `gifTimer` hold the last enabled flag and interval set. `clockMs` moves only when a GIF frame is
// painted (by `paintMs`) or a test adds to it.
class MediaHost : public ShowHost {
 public:
  int frameWidth() const override { return 16; }
  int frameHeight() const override { return 16; }
  int windowWidth() const override { return 800; }
  // Each extracted file name is recorded, and RemoveFile erases it, so an empty `files` means
  // every extracted file was removed again.
  std::optional<std::filesystem::path> ExtractItem(int index) override {
    std::filesystem::path file = "SSIMG" + std::to_string(index);
    files.push_back(file);
    return file;
  }
  // Any still picture reads as solid blue, which tells a fallback from a decoded GIF.
  std::optional<Bitmap32> ReadPicture(const std::filesystem::path&) override { return Bitmap32(4, 4, kBlue); }
  Bitmap32 LoadMask(int) override { return {}; }
  void DrawCaption(Bitmap32&, const CaptionText&) override {}
  void RemoveFile(const std::filesystem::path& file) override { std::erase(files, file); }
  Bitmap32 CopyDesktop() override { return Bitmap32(16, 16, 0); }
  void PlayItemSound(int) override {}
  // Counts each attempt and succeeds only while `videoStarts_ok` holds.
  bool StartVideo(int, const std::filesystem::path&, int) override {
    ++videoStarts;
    return videoStarts_ok;
  }
  void ShowDirect(const Bitmap32& frame, bool) override { screen = frame; }
  void StoreFrame(const Bitmap32&, bool) override {}
  // Shows the frame at once and reports a running transition when `transitions` is set.
  bool StartTransition(const Bitmap32& frame, int, int, bool) override {
    screen = frame;
    return transitions;
  }
  bool TransRunning() const override { return false; }
  bool TransStop() const override { return false; }
  void SetTimer(bool enabled, int intervalMs) override { timer = {enabled, intervalMs}; }
  void FinishScreenSaver() override {}
  void DisplayExitBanner() override {}

  // A copy of `gif`, or null when none is set. The slideshow then falls back to ReadPicture.
  std::unique_ptr<GifFrameSource> OpenGif(const std::filesystem::path&) override {
    if (!gif) return nullptr;
    return std::make_unique<SolidGif>(*gif);
  }
  void SetGifTimer(bool enabled, int intervalMs) override { gifTimer = {enabled, intervalMs}; }
  void ShowGifFrame(const Bitmap32& frame, const Rect& changed, bool) override {
    screen = frame;
    lastChanged = changed;
    // Painting takes `paintMs` of the clock, so the slideshow can measure it.
    clockMs += paintMs;
  }
  int64_t ClockMs() const override { return clockMs; }
  void CloseMediaItem() override { ++mediaCloses; }
  void ReplayVideo() override { ++replays; }

  std::optional<SolidGif> gif;
  bool transitions = false;
  bool videoStarts_ok = true;
  int videoStarts = 0, mediaCloses = 0, replays = 0;
  std::vector<std::filesystem::path> files;
  Bitmap32 screen;
  Rect lastChanged;
  int64_t clockMs = 1000;
  int paintMs = 0;  // the time a GIF frame takes to paint
  std::pair<bool, int> timer{false, 0}, gifTimer{false, 0};
};

// One item per extension, each stretched over the whole frame, so the centre pixel (8,8) of the 16
// x 16 frame shows the item. Each item lasts 5 seconds.
Package package(std::vector<std::string> exts) {
  Package p;
  p.header.ItemCount = static_cast<int>(exts.size());
  p.header.Seconds = 5;
  p.header.EffectSpeed = 4;
  p.header.GradientStyle = 1;
  p.header.BackColor = 0x202020;
  p.header.BackColor2 = 0x202020;
  for (const std::string& ext : exts) {
    TItemRecord item;
    item.Ext = ext;
    item.Stretch = 1;  // the whole frame
    p.items.push_back(item);
  }
  return p;
}

// Ticks the GIF timer while it runs, up to `ticks` times, each when its interval has passed:
// the centre colour after each tick and the interval set for the next.
struct Tick {
  uint32_t colour;
  int nextMs;  // -1: the timer stays off
  bool operator==(const Tick&) const = default;
};
// Stops early once the slideshow turns the GIF timer off. The clock moves by exactly the interval
// last set, as if the timer fired on time.
std::vector<Tick> tickGif(MediaHost& host, Slideshow& show, int ticks) {
  std::vector<Tick> seen;
  for (int i = 0; i < ticks && host.gifTimer.first; ++i) {
    host.clockMs += host.gifTimer.second;
    show.GifTimerTimer();
    seen.push_back({host.screen.at(8, 8), host.gifTimer.first ? host.gifTimer.second : -1});
  }
  return seen;
}

}  // namespace

TEST(SlideshowGif, FramesFollowAtTheirOwnDelaysAndLoop) {
  Package p = package({".gif", ".png"});
  MediaHost host;
  // Frames red, green and blue, lasting 300, 600 and 900 ms.
  host.gif.emplace(std::vector<uint32_t>{kRed, kGreen, kBlue}, std::vector<int>{300, 600, 900}, true);
  Random random(1);
  Slideshow show(p, host, {}, random);
  show.Background().fill(kBack);
  show.Start();
  EXPECT_EQ(host.screen.at(8, 8), kRed) << "frame 0 is the item's picture";
  EXPECT_EQ(host.gifTimer, std::make_pair(true, 1)) << "the animation starts at once";
  // Frame 0 drawn again over the GIF's background 1 ms after it stood, then each frame for its
  // own delay.
  EXPECT_EQ(tickGif(host, show, 5), (std::vector<Tick>{
                                        {kRed, 299}, {kGreen, 600}, {kBlue, 900}, {kRed, 300}, {kGreen, 600}}));
  // The next item ends the animation.
  show.TimerTimer();
  EXPECT_FALSE(host.gifTimer.first);
  EXPECT_FALSE(show.GifAnimating());
}

// The time a frame takes to draw and paint comes off its wait, so frames change at the file's
// own rate; a tick that comes more than a frame late is not followed by a rush of frames.
TEST(SlideshowGif, PaintingTimeComesOffTheWaitAndALateTickDoesNotRush) {
  Package p = package({".gif", ".png"});
  MediaHost host;
  host.gif.emplace(std::vector<uint32_t>{kRed, kGreen, kBlue}, std::vector<int>{80, 80, 80}, true);
  Random random(1);
  Slideshow show(p, host, {}, random);
  show.Start();
  host.paintMs = 30;
  // With painting at 30 ms, the first tick at 1001 ends at 1031 against a due time of 1080, giving
  // 49. The next frame is drawn at 1080 and painted by 1110, giving 1160 - 1110 = 50.
  EXPECT_EQ(tickGif(host, show, 4), (std::vector<Tick>{{kRed, 49}, {kGreen, 50}, {kBlue, 50}, {kRed, 50}}));
  EXPECT_EQ(host.lastChanged, (Rect{0, 0, host.screen.width(), host.screen.height()})) << "the picture's place";

  // A tick 500 ms late. The next wait is measured from this late frame, 80 - 30 = 50, not
  // shortened to catch up.
  host.clockMs += host.gifTimer.second + 500;  // the machine stalled
  show.GifTimerTimer();
  EXPECT_EQ(host.gifTimer, std::make_pair(true, 80 - 30)) << "a whole delay from the late frame on";
  host.paintMs = 100;  // painting slower than the file's rate: the next frame follows at once
  // A paint longer than the delay would leave a negative wait, so the interval floors at 1 ms.
  EXPECT_EQ(tickGif(host, show, 2), (std::vector<Tick>{{kBlue, 1}, {kRed, 1}}));
}

TEST(SlideshowGif, WithoutTheLoopFlagTheLastFrameStays) {
  Package p = package({".gif", ".png"});
  MediaHost host;
  host.gif.emplace(std::vector<uint32_t>{kRed, kGreen, kBlue}, std::vector<int>{0, 10, 50}, false);
  Random random(1);
  Slideshow show(p, host, {}, random);
  show.Start();
  // Delays of 0 and 10 ms are shown as 100 ms, 99 after the first 1 ms tick. After the last frame
  // of a file that does not loop, the timer stays off.
  EXPECT_EQ(tickGif(host, show, 10), (std::vector<Tick>{{kRed, 99}, {kGreen, 100}, {kBlue, -1}}));
}

TEST(SlideshowGif, TransparentPixelsShowTheBackgroundInEveryFrame) {
  Package p = package({".gif", ".png"});
  MediaHost host;
  host.gif.emplace(std::vector<uint32_t>{0u, kGreen}, std::vector<int>{100, 100}, true);
  Random random(1);
  Slideshow show(p, host, {}, random);
  show.Background().fill(kBack);
  show.Start();
  EXPECT_EQ(host.screen.at(8, 8), kBack);
  // The transparent frame is drawn over the slideshow background every time it comes round, not
  // over the green frame before it.
  EXPECT_EQ(tickGif(host, show, 3), (std::vector<Tick>{{kBack, 99}, {kGreen, 100}, {kBack, 100}}));
}

TEST(SlideshowGif, OneFrameIsNeverAnimatedAndAnUnreadableGifIsAStillPicture) {
  {
    Package p = package({".gif", ".png"});
    MediaHost host;
    host.gif.emplace(std::vector<uint32_t>{kRed}, std::vector<int>{100}, true);
    Random random(1);
    Slideshow show(p, host, {}, random);
    show.Start();
    EXPECT_EQ(host.screen.at(8, 8), kRed);
    EXPECT_FALSE(host.gifTimer.first);
  }
  // No `gif` is set, so OpenGif fails and the item is read as a still blue picture, with no GIF
  // timer.
  MediaHost host;  // the GIF decoder refuses it; the picture reader gives blue
  Package p = package({".gif", ".png"});
  Random random(1);
  Slideshow show(p, host, {}, random);
  show.Start();
  EXPECT_EQ(host.screen.at(8, 8), kBlue);
  EXPECT_FALSE(host.gifTimer.first);
}

TEST(SlideshowGif, AnimationWaitsForTheTransitionToEnd) {
  Package p = package({".png", ".gif"});
  // A non-empty effect setting, so that the second item arrives with a transition.
  p.strings[psEffect] = std::string(1, char(5));
  MediaHost host;
  host.transitions = true;
  host.gif.emplace(std::vector<uint32_t>{kRed, kGreen}, std::vector<int>{100, 100}, true);
  Random random(1);
  Slideshow show(p, host, {}, random);
  show.Start();
  show.TimerTimer();  // the GIF comes with a transition
  EXPECT_FALSE(host.gifTimer.first);
  // Once the show timer restarts after the transition, the animation begins 1 ms later.
  show.RestartTimer();
  EXPECT_EQ(host.gifTimer, std::make_pair(true, 1));
}

TEST(SlideshowVideo, TheShowTimerRestsWhileAVideoPlaysAndTheNextItemComesAtItsEnd) {
  Package p = package({".png", ".avi", ".png"});
  MediaHost host;
  Random random(1);
  Slideshow show(p, host, {}, random);
  show.Start();
  show.TimerTimer();  // the video
  EXPECT_TRUE(show.VideoPlaying());
  EXPECT_FALSE(host.timer.first);
  // While a video plays, no picture is current, but the item index points at the video.
  EXPECT_EQ(show.CurrentPicture(), -1);
  EXPECT_EQ(show.CurrentItem(), 1);
  show.MPlayNotify(false);  // aborted or superseded: nothing
  EXPECT_TRUE(show.VideoPlaying());
  show.MPlayNotify(true);
  EXPECT_FALSE(show.VideoPlaying());
  EXPECT_EQ(host.mediaCloses, 1);
  // At the video's real end, the media item is closed and the show timer restarts at 1 ms for the
  // next item.
  EXPECT_EQ(host.timer, std::make_pair(true, 1));
}

TEST(SlideshowVideo, ASingleVideoRepeats) {
  Package p = package({".wmv"});
  MediaHost host;
  Random random(1);
  Slideshow show(p, host, {}, random);
  show.Start();
  EXPECT_FALSE(host.timer.first);
  show.MPlayNotify(true);
  show.MPlayNotify(true);
  // With only one item, each end of the video replays it and never closes it.
  EXPECT_EQ(host.replays, 2);
  EXPECT_EQ(host.mediaCloses, 0);
  EXPECT_TRUE(show.VideoPlaying());
}

TEST(SlideshowVideo, AVideoThatCannotStartIsSkippedAndItsFileRemoved) {
  Package p = package({".png", ".mpg", ".png"});
  MediaHost host;
  host.videoStarts_ok = false;
  Random random(1);
  Slideshow show(p, host, {}, random);
  show.Start();
  // The video fails to start: it is skipped, its extracted file is removed and the show timer runs
  // on.
  show.TimerTimer();
  EXPECT_EQ(host.videoStarts, 1);
  EXPECT_FALSE(show.VideoPlaying());
  EXPECT_TRUE(host.timer.first) << "the show goes on at the next tick";
  EXPECT_TRUE(host.files.empty());
}
