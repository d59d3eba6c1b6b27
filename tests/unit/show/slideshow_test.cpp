#include "show/slideshow.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <set>
#include <vector>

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
  bool StartVideo(int, const std::filesystem::path&, int) override { return true; }
  bool StartFlash(int, const std::filesystem::path&, int) override { return true; }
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
  bool TransRunning() const override { return false; }
  bool TransStop() const override { return stop; }
  void SetTimer(bool enabled, int intervalMs) override { timer = {enabled, intervalMs}; }
  void FinishScreenSaver() override { ++finishes; }
  void DisplayExitBanner() override {}

  struct Shown { int effect, steps; };
  std::map<int, Bitmap32> pictures;
  std::set<std::filesystem::path> existing;
  std::vector<std::string> captions;
  std::vector<int> sounds;
  std::vector<Shown> shown;
  Bitmap32 screen, stored;
  std::pair<bool, int> timer{false, 0};
  bool stop = false;
  int finishes = 0;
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
