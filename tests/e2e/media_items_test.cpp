// Animated GIF and video items on the real screen: GIF frames in order at their delays, looping
// or stopping, transparent pixels showing the gradient; a video inside the panel that its size
// code gives, the next item at its end, a single video repeating, and no item file left.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "colours.h"
#include "e2e_media_packages.h"
#include "player_process.h"
#include "settings_key.h"
#include "windows_probe.h"

namespace {

using namespace e2e::media;
using Clock = std::chrono::steady_clock;

// Video frames pass through the player's colour conversion: allow a little.
bool similar(COLORREF a, COLORREF b) { return closeTo(a, b, 6); }

struct Change {
  COLORREF colour;
  double at;  // seconds from the start of watching
};

// The colours a pixel takes, each with the time it was first seen, for `seconds`.
std::vector<Change> watch(int x, int y, double seconds) {
  std::vector<Change> changes;
  const auto start = Clock::now();
  pollUntil(
      [&] {
        const COLORREF c = screenPixel(x, y);
        const double t = std::chrono::duration<double>(Clock::now() - start).count();
        if (changes.empty() || changes.back().colour != c) changes.push_back({c, t});
        return t >= seconds;
      },
      static_cast<DWORD>(seconds * 1000) + 5000);
  return changes;
}

std::string describe(const std::vector<Change>& changes) {
  std::string s;
  for (const Change& c : changes) s += ::describe(c.colour) + "@" + std::to_string(c.at).substr(0, 5) + " ";
  return s;
}

RECT gifRect() {
  const RECT s = screenRect();
  const int left = (s.right - kGifSize) / 2, top = (s.bottom - kGifSize) / 2;
  return {left, top, left + kGifSize, top + kGifSize};
}

bool packageBuilt(const char* name) {
  return GetFileAttributesW(PlayerUnderTest::package(name).path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

TEST(GifItem, FramesFollowInOrderAtTheirDelaysAndLoop) {
  SettingsKey key(kGifLoopTitle);
  PlayerProcess run(PlayerUnderTest::package(kGifLoopPackage).path, L"/s");
  ASSERT_TRUE(run.waitForVisibleWindow()) << "no show window";
  const RECT r = gifRect();
  const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
  const COLORREF red = colorOf(kGifColours[0]), green = colorOf(kGifColours[1]), blue = colorOf(kGifColours[2]);
  ASSERT_TRUE(pollUntil([&] { return screenPixel(x, y) == red; })) << "frame 0 did not come";
  // Watch from the next frame on: green, blue, red, green, ... each staying for its own delay.
  ASSERT_TRUE(pollUntil([&] { return screenPixel(x, y) == green; }, 5000)) << "frame 1 did not come";
  const std::vector<Change> changes = watch(x, y, 4.2);
  ASSERT_GE(changes.size(), 5u) << describe(changes);
  const COLORREF expected[] = {green, blue, red, green, blue};
  const int staysMs[] = {kGifDelaysMs[1], kGifDelaysMs[2], kGifDelaysMs[0], kGifDelaysMs[1]};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(changes[i].colour, expected[i]) << describe(changes);
  // The first stay starts before watching began; the later ones are measured whole.
  for (int i = 1; i < 4; ++i) {
    const double stayed = (changes[i + 1].at - changes[i].at) * 1000;
    EXPECT_GE(stayed, staysMs[i] - 100) << "frame of " << staysMs[i] << " ms; " << describe(changes);
    // Drawing a frame takes longer on a slow (emulated) machine: the allowance grows with it.
    EXPECT_LE(stayed, staysMs[i] + stretched(300)) << "frame of " << staysMs[i] << " ms; " << describe(changes);
  }
  run.closeWindows();
  EXPECT_TRUE(run.waitForExit().has_value());
}

TEST(GifItem, WithoutTheLoopFlagTheLastFrameStays) {
  SettingsKey key(kGifOnceTitle);
  PlayerProcess run(PlayerUnderTest::package(kGifOncePackage).path, L"/s");
  ASSERT_TRUE(run.waitForVisibleWindow()) << "no show window";
  const RECT r = gifRect();
  const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
  const COLORREF blue = colorOf(kGifColours[2]);
  ASSERT_TRUE(pollUntil([&] { return screenPixel(x, y) == blue; }, 8000)) << "the last frame did not come";
  const std::vector<Change> changes = watch(x, y, 2.5);
  EXPECT_EQ(changes.size(), 1u) << "the animation went on: " << describe(changes);
  run.closeWindows();
  EXPECT_TRUE(run.waitForExit().has_value());
}

TEST(GifItem, TransparentPixelsShowTheGradientInEveryFrame) {
  SettingsKey key(kGifTransparentTitle);
  PlayerProcess run(PlayerUnderTest::package(kGifTransparentPackage).path, L"/s");
  ASSERT_TRUE(run.waitForVisibleWindow()) << "no show window";
  const RECT r = gifRect();
  const int y = (r.top + r.bottom) / 2;
  const int clearX = r.left + kGifSize / 4, solidX = r.right - kGifSize / 4, outsideX = r.left - 8;
  for (const e2e::Colour& c : kGifColours) {
    const COLORREF colour = colorOf(c);
    ASSERT_TRUE(pollUntil([&] { return screenPixel(solidX, y) == colour; }, 5000))
        << "frame " << describe(colour) << " did not come";
    // The gradient is vertical: the same row beside the GIF shows what lies under it.
    const COLORREF under = screenPixel(outsideX, y), seen = screenPixel(clearX, y);
    EXPECT_EQ(seen, under) << "frame " << describe(colour) << ": transparent part shows " << describe(seen);
    EXPECT_NE(seen, colour);
  }
  run.closeWindows();
  EXPECT_TRUE(run.waitForExit().has_value());
}

TEST(VideoItem, PlaysInItsPanelAndTheNextItemFollowsAtItsEnd) {
  if (!packageBuilt(kVideoPackage)) GTEST_SKIP() << "no video package (ffmpeg could not make the video)";
  SettingsKey key(kVideoTitle);
  {
    PlayerProcess run(PlayerUnderTest::package(kVideoPackage).path, L"/s");
    ASSERT_TRUE(run.waitForVisibleWindow()) << "no show window";
    const RECT s = screenRect();
    // Size code 2: the video's size plus one, centred.
    const int w = kVideoWidth + 1, h = kVideoHeight + 1;
    const RECT panel{s.right / 2 - w / 2, s.bottom / 2 - h / 2, s.right / 2 - w / 2 + w, s.bottom / 2 - h / 2 + h};
    const int cx = (panel.left + panel.right) / 2, cy = (panel.top + panel.bottom) / 2;
    const COLORREF first = colorOf(kVideoFirst), second = colorOf(kVideoSecond), after = colorOf(kVideoAfter);

    ASSERT_TRUE(pollUntil([&] { return similar(screenPixel(cx, cy), first); }, 15000))
        << "the video did not come; the centre shows " << describe(screenPixel(cx, cy));
    // Inside the panel the video, just outside it the show's black background.
    for (const POINT p : {POINT{panel.left + 2, panel.top + 2}, POINT{panel.right - 3, panel.bottom - 3}})
      EXPECT_TRUE(similar(screenPixel(p.x, p.y), first)) << p.x << "," << p.y << " " << describe(screenPixel(p.x, p.y));
    for (const POINT p : {POINT{panel.left - 3, cy}, POINT{panel.right + 2, cy}, POINT{cx, panel.top - 3},
                          POINT{cx, panel.bottom + 2}})
      EXPECT_EQ(screenPixel(p.x, p.y), RGB(0, 0, 0)) << p.x << "," << p.y;

    ASSERT_TRUE(pollUntil([&] { return similar(screenPixel(cx, cy), second); }, 5000)) << "the video's second half";
    const auto secondSeen = Clock::now();
    ASSERT_TRUE(pollUntil([&] { return screenPixel(cx, cy) == after; }, 8000))
        << "the next item did not come; the centre shows " << describe(screenPixel(cx, cy));
    const double waited = std::chrono::duration<double>(Clock::now() - secondSeen).count();
    EXPECT_GE(waited, 0.6) << "the video ended early";
    EXPECT_LE(waited, 2.0) << "the next item did not follow at once";
    EXPECT_EQ(tempFiles(L"SSIMG.avi").size(), 0u) << "the video's file is left while the next item shows";

    run.closeWindows();
    EXPECT_TRUE(run.waitForExit().has_value());
  }
  EXPECT_EQ(tempFiles(L"SSIMG").size(), 0u);
}

TEST(VideoItem, ASingleVideoPlaysAgainAndEndingTheShowLeavesNoFile) {
  if (!packageBuilt(kSingleVideoPackage)) GTEST_SKIP() << "no video package (ffmpeg could not make the video)";
  SettingsKey key(kSingleVideoTitle);
  {
    PlayerProcess run(PlayerUnderTest::package(kSingleVideoPackage).path, L"/s");
    ASSERT_TRUE(run.waitForVisibleWindow()) << "no show window";
    const RECT s = screenRect();
    const int cx = s.right / 2, cy = s.bottom / 2;
    const COLORREF first = colorOf(kVideoFirst), second = colorOf(kVideoSecond);
    ASSERT_TRUE(pollUntil([&] { return similar(screenPixel(cx, cy), second); }, 15000)) << "the video did not play";
    ASSERT_TRUE(pollUntil([&] { return similar(screenPixel(cx, cy), first); }, 5000)) << "it did not start again";
    ASSERT_TRUE(pollUntil([&] { return similar(screenPixel(cx, cy), second); }, 5000));
    // Ended while it plays: its device closes and its file goes.
    run.closeWindows();
    EXPECT_EQ(run.waitForExit(), std::optional<DWORD>(0));
  }
  EXPECT_EQ(tempFiles(L"SSIMG").size(), 0u);
}

TEST(VideoItem, AVideoNoPlayerOpensIsSkippedLikeAnUnreadablePicture) {
  SettingsKey key(kBadVideoTitle);
  {
    PlayerProcess run(PlayerUnderTest::package(kBadVideoPackage).path, L"/s");
    ASSERT_TRUE(run.waitForVisibleWindow()) << "no show window";
    const RECT s = screenRect();
    const int cx = s.right / 2, cy = s.bottom / 2;
    ASSERT_TRUE(pollUntil([&] { return screenPixel(cx, cy) == colorOf(kVideoBefore); }, 15000));
    // The bad item fails at its tick; the show goes on with the next one a tick later.
    ASSERT_TRUE(pollUntil([&] { return screenPixel(cx, cy) == colorOf(kVideoAfter); }, 8000))
        << "the show stopped at the bad video; the centre shows " << describe(screenPixel(cx, cy));
    run.closeWindows();
    EXPECT_EQ(run.waitForExit(), std::optional<DWORD>(0));
  }
  // Counted after the show: while it runs, the next picture may already be extracted ahead.
  EXPECT_EQ(tempFiles(L"SSIMG").size(), 0u);
}
