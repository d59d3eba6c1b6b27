#include "show/slideshow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "fixtures/swf_movie.h"

using namespace show;

namespace {

// A window for the show that keeps what it was asked to do. Item files are named by index;
// their pictures are solid colours of the sizes given.
class FakeHost : public ShowHost {
 public:
  int frameWidth() const override { return 64; }
  int frameHeight() const override { return 48; }
  int windowWidth() const override { return 800; }

  std::optional<std::filesystem::path> ExtractItem(int index) override {
    std::filesystem::path file = "SSIMG" + std::to_string(index);
    existing.insert(file);
    return file;
  }
  std::optional<Bitmap32> ReadPicture(const std::filesystem::path& file) override {
    const int index = std::stoi(file.string().substr(5));
    if (!pictures.count(index)) return std::nullopt;
    return pictures[index];
  }
  Bitmap32 LoadMask(int) override { return {}; }
  void DrawCaption(Bitmap32&, const CaptionText& c) override { captions.push_back(c.text); }
  void RemoveFile(const std::filesystem::path& file) override { existing.erase(file); }
  Bitmap32 CopyDesktop() override { return Bitmap32(64, 48, 0xFF00FF00u); }
  void PlayItemSound(int index) override { sounds.push_back(index); }
  bool StartVideo(int, const std::filesystem::path&, int) override { return videoStarts; }
  std::optional<SwfSize> ReadSwfSize(const std::filesystem::path& file) override {
    return SwfFrameSize(movies.at(std::stoi(file.string().substr(5))));
  }
  void StartFlash(const std::filesystem::path& movie, const Rect& panel, bool panelDisabled) override {
    flash.push_back("start");
    if (flashFails) throw std::runtime_error("control failed");
    flashMovie = movie;
    flashPanel = panel;
    flashPanelDisabled = panelDisabled;
  }
  void PlayFlash() override { flash.push_back("play"); }
  bool FlashMoviePlaying() override { return moviePlaying; }
  void CloseAndStopFlash() override {
    flash.push_back("close");
    flashTimer = false;
  }
  void SetFlashTimer(bool enabled) override { flashTimer = enabled; }
  void RepaintImages(bool) override { flash.push_back("repaint"); }
  void ShowDirect(const Bitmap32& frame, bool) override {
    screen = frame;
    shown.push_back({-1, 0});
  }
  void StoreFrame(const Bitmap32& frame, bool) override { stored = frame; }
  bool StartTransition(const Bitmap32& frame, int effect, int steps, bool) override {
    screen = frame;
    shown.push_back({effect, steps});
    return effect != 0;
  }
  bool TransRunning() const override { return transRunning; }
  bool TransStop() const override { return stop; }
  void SkipTransition(bool wait) override { skips.push_back(wait); }
  void CloseMediaItem() override { ++mediaCloses; }
  void SetTimer(bool enabled, int intervalMs) override { timer = {enabled, intervalMs}; }
  void FinishScreenSaver() override { ++finishes; }
  void DisplayExitBanner() override {}

  struct Shown { int effect, steps; };
  std::map<int, std::vector<uint8_t>> movies;  // the movie files' bytes, by item
  std::vector<std::string> flash;  // the Flash calls, in order
  std::filesystem::path flashMovie;
  Rect flashPanel;
  bool flashPanelDisabled = false, flashFails = false, moviePlaying = true, flashTimer = false;
  std::map<int, Bitmap32> pictures;
  std::set<std::filesystem::path> existing;
  std::vector<std::string> captions;
  std::vector<int> sounds;
  std::vector<Shown> shown;
  Bitmap32 screen, stored;
  std::pair<bool, int> timer{false, 0};
  bool stop = false;
  int finishes = 0;
  bool transRunning = false;
  bool videoStarts = true;
  std::vector<bool> skips;  // SkipTransition calls, by their `wait`
  int mediaCloses = 0;
};


Package threeItems() {
  Package p;
  p.header.ItemCount = 3;
  p.header.Seconds = 7;
  p.header.EffectSpeed = 4;
  p.header.GradientStyle = 1;
  p.strings[psEffect] = std::string(1, char(5));
  for (int i = 0; i < 3; ++i) {
    TItemRecord item;
    item.Ext = ".png";
    item.Stretch = 2;
    p.items.push_back(item);
  }
  return p;
}

// Five solid pictures coloured by index, shown in sequential order as a presentation.
struct Presentation {
  Package package = [] {
    Package p = threeItems();
    p.header.ItemCount = 5;
    p.items.resize(5, p.items[0]);
    p.strings[psEffect].clear();
    return p;
  }();
  FakeHost host;
  Random random{1};
  Slideshow show{package, host, ShowMode{false, true, true, false}, random};

  Presentation() {
    for (int i = 0; i < 5; ++i) host.pictures[i] = Bitmap32(4, 4, 0xFF000000u + i);
    show.Start();
  }
  uint32_t onScreen() const { return host.screen.at(32, 24) - 0xFF000000u; }
};

}  // namespace

TEST(Slideshow, FirstItemDirectThenTransitionsWithTheSettingsTimes) {
  Package package = threeItems();
  package.items[1].Duration = 3;
  FakeHost host;
  for (int i = 0; i < 3; ++i) host.pictures[i] = Bitmap32(10, 10, 0xFF000010u * (i + 1));
  Random random(1);
  Slideshow show(package, host, {}, random);
  show.Start();
  ASSERT_EQ(host.shown.size(), 1u);
  EXPECT_EQ(host.shown[0].effect, -1);  // shown at once
  EXPECT_EQ(host.screen.at(32, 24), 0xFF000010u);
  EXPECT_EQ(host.timer, std::make_pair(true, 7000));
  show.TimerTimer();
  ASSERT_EQ(host.shown.size(), 2u);
  EXPECT_EQ(host.shown[1].effect, 5);
  EXPECT_EQ(host.shown[1].steps, 200);  // width 800, speed 4
  EXPECT_EQ(host.screen.at(32, 24), 0xFF000020u);
  EXPECT_EQ(host.timer, std::make_pair(true, 3000));  // item 1's own duration
  show.TimerTimer();
  EXPECT_EQ(host.timer, std::make_pair(true, 7000));
  EXPECT_TRUE(host.existing.empty());  // every item file deleted after decoding
}

TEST(Slideshow, PicturesArePlacedByTheirSizeCodeOnTheBackground) {
  Package package = threeItems();
  FakeHost host;
  host.pictures[0] = Bitmap32(10, 6, 0xFFFF0000u);
  Random random(1);
  Slideshow show(package, host, {}, random);
  show.Background().fill(0xFF0000FFu);
  show.Start();
  EXPECT_EQ(host.screen.at(27, 21), 0xFFFF0000u);  // (64-10)/2 = 27, (48-6)/2 = 21
  EXPECT_EQ(host.screen.at(26, 21), 0xFF0000FFu);
  EXPECT_EQ(host.screen.at(37, 21), 0xFF0000FFu);
}

TEST(Slideshow, AnUnreadablePictureIsSkippedAndTheShowGoesOn) {
  Package package = threeItems();
  FakeHost host;
  host.pictures[0] = Bitmap32(10, 10, 0xFF000010u);
  host.pictures[2] = Bitmap32(10, 10, 0xFF000030u);
  Random random(1);
  Slideshow show(package, host, {}, random);
  show.Start();
  show.TimerTimer();  // item 1 cannot be read: the screen keeps item 0
  EXPECT_EQ(host.shown.size(), 1u);
  EXPECT_EQ(host.screen.at(32, 24), 0xFF000010u);
  EXPECT_TRUE(host.timer.first);
  show.TimerTimer();
  EXPECT_EQ(host.screen.at(32, 24), 0xFF000030u);
}

TEST(Slideshow, OneItemStopsTheTimerAndEmptiesTheEffects) {
  Package package = threeItems();
  package.header.ItemCount = 1;
  package.items.resize(1);
  FakeHost host;
  host.pictures[0] = Bitmap32(4, 4, 0xFF111111u);
  Random random(1);
  Slideshow show(package, host, {}, random);
  show.Start();
  EXPECT_FALSE(host.timer.first);
  EXPECT_TRUE(show.Effects().empty());
}

TEST(Slideshow, DesktopStartShowsTheDesktopThenTheFirstItemAtOnce) {
  Package package = threeItems();
  package.header.DesktopStart = true;
  FakeHost host;
  host.pictures[0] = Bitmap32(10, 10, 0xFF000010u);
  Random random(1);
  Slideshow show(package, host, {}, random);
  show.Start();
  EXPECT_EQ(host.screen.at(0, 0), 0xFF00FF00u);
  EXPECT_EQ(host.timer, std::make_pair(true, 1));
  show.TimerTimer();  // the same index again, now with a transition from the desktop
  EXPECT_EQ(host.shown.back().effect, 5);
  EXPECT_EQ(host.screen.at(32, 24), 0xFF000010u);
  EXPECT_FALSE(package.header.DesktopStart);
}

TEST(Slideshow, ItemEffectsAndSpeedComeTogetherAndAFinishingShowEnds) {
  Package package = threeItems();
  package.items[1].EffectSpeed = 10;
  package.items[1].Effects = std::string(1, char(115));
  package.items[2].Effects = std::string(1, char(99));  // ignored: its speed is -1
  FakeHost host;
  for (int i = 0; i < 3; ++i) host.pictures[i] = Bitmap32(4, 4, 0xFF000000u + i);
  Random random(1);
  Slideshow show(package, host, {}, random);
  show.Start();
  show.TimerTimer();
  EXPECT_EQ(host.shown.back().effect, 115);
  EXPECT_EQ(host.shown.back().steps, 4);
  show.TimerTimer();
  EXPECT_EQ(host.shown.back().effect, 5);
  host.stop = true;
  show.TimerTimer();
  EXPECT_EQ(host.finishes, 1);
}

TEST(Slideshow, CaptionsAndItemSoundsFollowTheItem) {
  Package package = threeItems();
  package.items[0].Caption = "First";
  package.items[0].SoundIndex = 2;
  FakeHost host;
  host.pictures[0] = Bitmap32(4, 4, 0xFF000001u);
  Random random(1);
  Slideshow show(package, host, {}, random);
  show.Start();
  EXPECT_EQ(host.captions, std::vector<std::string>{"First"});
  EXPECT_EQ(host.sounds, std::vector<int>{2});
}

TEST(Slideshow, DisplayTimesOutsideTheirRangeStayUsable) {
  Package package = threeItems();
  package.header.Seconds = 0;
  package.items[1].Duration = 3000000;  // would overflow a 32-bit millisecond count
  FakeHost host;
  for (int i = 0; i < 3; ++i) host.pictures[i] = Bitmap32(4, 4, 0xFF000000u + i);
  Random random(1);
  Slideshow show(package, host, {}, random);
  show.Start();
  EXPECT_EQ(host.timer.second, 1000);
  show.TimerTimer();
  EXPECT_EQ(host.timer.second, std::numeric_limits<int32_t>::max());
}

namespace {

// A host whose extraction, decoding and file removal may run on the prefetch thread: they are
// guarded, and it counts how often each item was decoded. Item 2 can be held back, to close
// the show while its decode runs.
class PrefetchingHost : public FakeHost {
 public:
  bool CanPrefetch() const override { return true; }
  std::optional<std::filesystem::path> ExtractItem(int index) override {
    std::lock_guard lock(mutex);
    return FakeHost::ExtractItem(index);
  }
  std::optional<Bitmap32> ReadPicture(const std::filesystem::path& file) override {
    const int index = std::stoi(file.string().substr(5));
    if (index == 2) {
      std::unique_lock lock(mutex);
      heldStarted = true;
      released.wait_for(lock, std::chrono::seconds(10), [&] { return release; });
    }
    std::lock_guard lock(mutex);
    ++decodes[index];
    decodedOn[index] = std::this_thread::get_id();
    return FakeHost::ReadPicture(file);
  }
  void RemoveFile(const std::filesystem::path& file) override {
    std::lock_guard lock(mutex);
    FakeHost::RemoveFile(file);
  }
  void Release() {
    std::lock_guard lock(mutex);
    release = true;
    released.notify_all();
  }

  std::mutex mutex;
  std::condition_variable released;
  bool release = false;
  std::atomic<bool> heldStarted{false};
  std::map<int, int> decodes;
  std::map<int, std::thread::id> decodedOn;  // the last decode of each item
};

}  // namespace

TEST(SlideshowPrefetch, TheNextPictureIsDecodedAheadOnceAndShownFromThere) {
  Package package = threeItems();
  PrefetchingHost host;
  for (int i = 0; i < 3; ++i) host.pictures[i] = Bitmap32(10, 10, 0xFF000010u * (i + 1));
  host.Release();
  Random random(1);
  Slideshow show(package, host, {}, random);
  show.Start();
  show.TimerTimer();  // item 1, decoded ahead from the start
  show.TimerTimer();  // item 2, decoded ahead
  show.TimerTimer();  // item 0, decoded ahead
  show.StopPrefetch();  // item 1's decode ahead ends (done or dropped) before the host is looked at
  EXPECT_EQ(host.screen.at(32, 24), 0xFF000010u);
  EXPECT_EQ(host.decodes[0], 2);
  EXPECT_EQ(host.decodes[2], 1);
  EXPECT_NE(host.decodedOn[1], std::this_thread::get_id());
  EXPECT_NE(host.decodedOn[2], std::this_thread::get_id());
  EXPECT_NE(host.decodedOn[0], std::this_thread::get_id());
  EXPECT_TRUE(host.existing.empty());
}

TEST(SlideshowPrefetch, AChangedOrderDropsThePictureDecodedAhead) {
  Package package = threeItems();
  PrefetchingHost host;
  for (int i = 0; i < 3; ++i) host.pictures[i] = Bitmap32(10, 10, 0xFF000010u * (i + 1));
  host.Release();
  Random random(1);
  Slideshow show(package, host, {}, random);
  show.Start();
  show.TimerTimer();                 // item 1 shown, item 2 decoded ahead
  show.Sequencer().nextIndex = 0;    // the order changes, as Back does
  show.TimerTimer();
  show.StopPrefetch();
  EXPECT_EQ(host.screen.at(32, 24), 0xFF000010u);
  EXPECT_EQ(host.decodes[0], 2);
}

TEST(SlideshowPrefetch, StoppingDuringADecodeEndsItsThreadAndLoadsGoOnWithout) {
  Package package = threeItems();
  PrefetchingHost host;
  for (int i = 0; i < 3; ++i) host.pictures[i] = Bitmap32(10, 10, 0xFF000010u * (i + 1));
  Random random(1);
  Slideshow show(package, host, {}, random);
  show.Start();
  show.TimerTimer();  // item 1; item 2's decode starts and is held
  for (int i = 0; i < 1000 && !host.heldStarted; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_TRUE(host.heldStarted);
  std::thread releaser([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    host.Release();
  });
  show.StopPrefetch();  // returns once the decode has ended
  releaser.join();
  show.TimerTimer();  // item 2 again, now on the main thread
  EXPECT_EQ(host.screen.at(32, 24), 0xFF000030u);
  EXPECT_EQ(host.decodedOn[2], std::this_thread::get_id());
}

namespace {

// A host whose pictures come with their own size and alpha, as the platform decoder gives them.
class DecodingHost : public FakeHost {
 public:
  std::optional<DecodedPicture> DecodePicture(const std::filesystem::path&, const NeededSize& needed,
                                              const std::atomic<bool>&) override {
    asked = needed(picture.fullWidth, picture.fullHeight);
    return picture;
  }
  DecodedPicture picture;
  PictureSize asked;
};

}  // namespace

TEST(Slideshow, ABigPictureIsAskedAtItsShownSizeAndReducedByArea) {
  Package package = threeItems();
  package.items[0].Stretch = 0;
  DecodingHost host;
  // 640 x 480 stripes of black and white, one pixel wide: reduced ten times by area they are grey.
  host.picture.fullWidth = 640, host.picture.fullHeight = 480;
  host.picture.pixels = Bitmap32(640, 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) host.picture.pixels.at(x, y) = x % 2 ? 0xFFFFFFFFu : 0xFF000000u;
  Random random(1);
  Slideshow show(package, host, {}, random);
  show.Start();
  EXPECT_EQ(host.asked, (PictureSize{64, 48}));
  ASSERT_NE(show.ItemPicture(), nullptr);
  EXPECT_EQ(show.ItemPicture()->width(), 64);
  for (int shift : {0, 8, 16}) EXPECT_NEAR(static_cast<int>((host.screen.at(10, 10) >> shift) & 0xFF), 128, 1);
}

TEST(Slideshow, APictureWithRealAlphaShowsTheBackgroundThroughIt) {
  Package package = threeItems();
  DecodingHost host;
  host.picture.fullWidth = host.picture.fullHeight = 10;
  host.picture.pixels = Bitmap32(10, 10, 0x800000FFu);  // half-transparent blue
  host.picture.hasAlpha = true;
  Random random(1);
  Slideshow show(package, host, {}, random);
  show.Background().fill(0xFFFF0000u);  // red
  show.Start();
  const uint32_t mixed = host.screen.at(32, 24);
  EXPECT_NEAR(static_cast<int>((mixed >> 16) & 0xFF), 127, 1);  // red from the background
  EXPECT_NEAR(static_cast<int>(mixed & 0xFF), 128, 1);          // blue from the picture
  // The same pixels without real alpha are drawn opaque, as before.
  host.picture.hasAlpha = false;
  show.TimerTimer();
  EXPECT_EQ(host.screen.at(32, 24), 0xFF0000FFu);
}

TEST(Slideshow, ItemFilesGoAlsoWhenTheItemFails) {
  Package package = threeItems();
  package.items[2].Ext = ".avi";
  FakeHost host;
  host.pictures[0] = Bitmap32(4, 4, 0xFF000001u);
  host.videoStarts = false;
  Random random(1);
  Slideshow show(package, host, {}, random);
  show.Start();
  show.TimerTimer();  // item 1: unreadable picture
  EXPECT_TRUE(host.existing.empty()) << "the unreadable picture's file stays";
  show.TimerTimer();  // item 2: a video nothing plays
  EXPECT_TRUE(host.existing.empty()) << "the video's file stays although nothing plays it";
}

TEST(PresentationControls, BackFromTheFirstOfFiveShowsTheLastThenGoesOn) {
  Presentation p;
  ASSERT_EQ(p.onScreen(), 0u);
  p.show.ActBackExecute();
  EXPECT_EQ(p.host.timer, std::make_pair(true, 1));
  p.show.TimerTimer();
  EXPECT_EQ(p.onScreen(), 4u);
  p.show.TimerTimer();
  EXPECT_EQ(p.onScreen(), 0u);
  p.show.ActNextExecute();
  EXPECT_EQ(p.host.timer, std::make_pair(true, 1));
  p.show.TimerTimer();
  EXPECT_EQ(p.onScreen(), 1u);
  EXPECT_EQ(p.host.mediaCloses, 2) << "Next and Back close a playing video or Flash item first";
}

TEST(PresentationControls, PauseDuringATransitionEndsItAndNothingFollows) {
  Presentation p;
  p.host.transRunning = true;
  p.show.ActPauseExecute();
  EXPECT_FALSE(p.show.PresentationPlaying());
  EXPECT_FALSE(p.host.timer.first);
  EXPECT_EQ(p.host.skips, std::vector<bool>{false}) << "the transition jumps to its end, unawaited";
  p.host.transRunning = false;
  p.show.RestartTimer();  // the transition's end
  EXPECT_FALSE(p.host.timer.first) << "a paused show does not advance";

  // A click (Next) while paused shows one item, and the show stays on it.
  p.show.ActNextExecute();
  p.show.TimerTimer();
  EXPECT_EQ(p.onScreen(), 1u);
  EXPECT_FALSE(p.host.timer.first);

  p.show.ActPlayExecute();  // the next item at once
  EXPECT_EQ(p.host.timer, std::make_pair(true, 1));
  p.show.TimerTimer();
  EXPECT_EQ(p.onScreen(), 2u);
  EXPECT_EQ(p.host.timer, std::make_pair(true, 7000));
}

TEST(PresentationControls, NextDuringATransitionWaitsForItsEndAndStillStepsAtOnce) {
  Presentation p;
  p.host.transRunning = true;
  p.show.ActNextExecute();
  EXPECT_EQ(p.host.skips, std::vector<bool>{true});
  p.host.transRunning = false;
  p.show.RestartTimer();  // the cut-short transition reports its end afterwards
  EXPECT_EQ(p.host.timer, std::make_pair(true, 1));

  p.host.transRunning = true;
  p.show.ActPlayExecute();  // playing already; during a transition its end starts the timer
  EXPECT_EQ(p.host.timer, std::make_pair(true, 1));
}

namespace {

// Item `flash` of three is a Flash movie of 20 x 10 pixels (400 x 200 twips).
Package withFlashItem(int flash, int duration, FakeHost& host) {
  Package p = threeItems();
  p.items[flash].Ext = ".swf";
  p.items[flash].Duration = duration;
  host.movies[flash] = fixtures::swfMovie({400, 200, 15});
  for (int i = 0; i < 3; ++i) host.pictures[i] = Bitmap32(4, 4, 0xFF000000u + i);
  return p;
}

}  // namespace

TEST(SlideshowFlash, AMovieStartsInItsPanelOverTheFrameAndPlaysLast) {
  FakeHost host;
  Package package = withFlashItem(0, 0, host);
  package.header.ExitMouseMove = true;
  Random random(1);
  Slideshow show(package, host, {}, random);
  show.Background().fill(0xFF0000FFu);
  show.Start();
  EXPECT_EQ(host.flash, (std::vector<std::string>{"start", "play"}));
  EXPECT_EQ(host.flashPanel, (Rect{22, 19, 43, 30}));  // own size + 1, centred on 64 x 48
  EXPECT_TRUE(host.flashPanelDisabled);                 // a mouse move must reach the exit check
  EXPECT_EQ(host.screen.at(0, 0), 0xFF0000FFu);         // the frame behind the panel, shown at once
  EXPECT_TRUE(host.existing.count(host.flashMovie));    // the control reads the file while it plays
  EXPECT_TRUE(show.FlashPlaying());
  EXPECT_EQ(show.CurrentPicture(), -1);
  EXPECT_EQ(show.CurrentItem(), 0);
  EXPECT_EQ(host.timer, std::make_pair(true, 7000));
}

TEST(SlideshowFlash, AMovieWithoutAReadableSizeIsPlacedAsOneOfTheScreensSize) {
  FakeHost host;
  Package package = withFlashItem(0, 0, host);
  host.movies[0] = fixtures::swfMovie({400, 200, 15, 12 << 8, 1, 'Z'});
  Random random(1);
  Slideshow show(package, host, {}, random);
  show.Start();
  EXPECT_EQ(host.flashPanel, (Rect{0, 0, 65, 49}));
}

TEST(SlideshowFlash, DurationDecidesTheEndCheckAndTheDisplayTime) {
  struct Case {
    int duration;
    bool endWatched;
    int storedDuration, timerMs;
  };
  const Case cases[] = {
      {0, true, 0, 7000},           // the setting's time
      {5, true, 5, 5000},           // its own
      {-1, true, 86400, 86400000},  // until the movie ends
      {-7, true, 86400, 86400000},
      {-2, false, 86400, 86400000},  // only input ends it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("Duration " + std::to_string(c.duration));
    FakeHost host;
    Package package = withFlashItem(1, c.duration, host);
    Random random(1);
    Slideshow show(package, host, {}, random);
    show.Start();
    show.TimerTimer();
    EXPECT_EQ(host.flashTimer, c.endWatched);
    EXPECT_EQ(package.items[1].Duration, c.storedDuration);
    EXPECT_EQ(host.timer, std::make_pair(true, c.timerMs));
  }
}

TEST(SlideshowFlash, TheMoviesEndBringsTheNextItemAtOnce) {
  FakeHost host;
  Package package = withFlashItem(1, -1, host);
  Random random(1);
  Slideshow show(package, host, {}, random);
  show.Start();
  show.TimerTimer();  // item 1, the movie
  host.flash.clear();
  show.FlashTimerTimer();
  EXPECT_TRUE(host.flash.empty()) << "the movie still plays";
  host.moviePlaying = false;
  show.FlashTimerTimer();
  EXPECT_EQ(host.timer, std::make_pair(true, 1));
  EXPECT_EQ(host.flash, std::vector<std::string>{"repaint"});
  show.TimerTimer();
  EXPECT_EQ(host.flash, (std::vector<std::string>{"repaint", "close", "repaint"}));
  EXPECT_FALSE(show.FlashPlaying());
  EXPECT_FALSE(host.flashTimer);
  EXPECT_EQ(show.CurrentItem(), 2);
  EXPECT_EQ(host.timer, std::make_pair(true, 7000));
  host.flash.clear();
  show.FlashTimerTimer();  // a late tick after the movie was closed does nothing
  EXPECT_TRUE(host.flash.empty());
}

// A movie that cannot start after one that ran to its end: the show goes on after the failed
// item's own time, not after the day the ended movie's Duration became.
TEST(SlideshowFlash, AMovieThatCannotStartAfterAnEndedOneKeepsItsOwnTime) {
  FakeHost host;
  Package package = withFlashItem(1, -1, host);
  package.items[2].Ext = ".swf";
  package.items[2].Duration = -1;
  host.movies[2] = fixtures::swfMovie({400, 200, 15});
  Random random(1);
  Slideshow show(package, host, {}, random);
  show.Start();
  show.TimerTimer();  // item 1, the movie
  host.moviePlaying = false;
  show.FlashTimerTimer();
  host.flashFails = true;
  show.TimerTimer();  // item 2 fails to start
  EXPECT_FALSE(show.FlashPlaying());
  EXPECT_EQ(host.timer, std::make_pair(true, 7000));
}

TEST(SlideshowFlash, NextDuringAMovieClosesItOnceAndItsLateTickDoesNothing) {
  FakeHost host;
  Package package = withFlashItem(1, -1, host);
  Random random(1);
  Slideshow show(package, host, {}, random);
  show.Start();
  show.TimerTimer();  // item 1, the movie
  ASSERT_TRUE(show.FlashPlaying());
  show.ActNextExecute();
  EXPECT_EQ(host.mediaCloses, 1);
  EXPECT_FALSE(show.FlashPlaying());
  host.flash.clear();
  host.moviePlaying = false;  // the closed movie reads as ended
  show.FlashTimerTimer();
  EXPECT_TRUE(host.flash.empty()) << "a late tick of the closed movie acted";
  show.TimerTimer();
  EXPECT_EQ(show.CurrentItem(), 2);
  EXPECT_EQ(std::count(host.flash.begin(), host.flash.end(), "close"), 0) << "the movie was closed twice";
}

TEST(SlideshowFlash, ASingleMovieIsShownAgainAfterEachEnd) {
  FakeHost host;
  Package package = withFlashItem(0, -2, host);
  package.header.ItemCount = 1;
  package.items.resize(1);
  Random random(1);
  Slideshow show(package, host, {}, random);
  show.Start();
  EXPECT_FALSE(host.flashTimer);  // -2: not watched the first time
  EXPECT_EQ(host.timer, std::make_pair(true, 86400000));
  show.TimerTimer();
  EXPECT_EQ(host.flash, (std::vector<std::string>{"start", "play", "close", "repaint", "start", "play"}));
  EXPECT_TRUE(host.flashTimer);  // its duration is a day now, and the end is watched
  EXPECT_TRUE(host.timer.first);
}

TEST(SlideshowFlash, AFailingControlOrAShortFileEndsOnlyThatItem) {
  for (bool shortFile : {false, true}) {
    SCOPED_TRACE(shortFile ? "short file" : "control fails");
    FakeHost host;
    Package package = withFlashItem(1, -1, host);
    if (shortFile) host.movies[1].resize(24);
    host.flashFails = !shortFile;
    Random random(1);
    Slideshow show(package, host, {}, random);
    show.Start();
    show.TimerTimer();
    EXPECT_FALSE(show.FlashPlaying());
    EXPECT_FALSE(host.flashTimer);
    EXPECT_EQ(show.CurrentItem(), 0);  // the picture before stays
    EXPECT_EQ(package.items[1].Duration, -1);
    EXPECT_EQ(host.timer, std::make_pair(true, 7000));
    EXPECT_EQ(std::count(host.flash.begin(), host.flash.end(), "play"), 0);
    show.TimerTimer();
    EXPECT_EQ(show.CurrentItem(), 2);  // the show goes on
  }
}
