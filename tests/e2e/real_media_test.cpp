// The player on media that third-party tools wrote (scripts/lib/real-media.sh makes them at test
// time): one table, one row per case, each row naming its package and the check it passes.
// Videos between pictures: the next picture comes within the video's length + 6 s whatever the
// device reports, and the video's own picture shows where the format plays here. Music: the
// melodies are heard in order from the sink recording, and a looping one is heard again.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "colours.h"
#include "player_process.h"
#include "screen_capture.h"
#include "settings_key.h"
#include "sound_recording.h"
#include "windows_probe.h"

namespace {

using Clock = std::chrono::steady_clock;

// As scripts/lib/real-media.sh writes them.
constexpr COLORREF kBefore = RGB(0xC8, 0xC8, 0xC8), kAfter = RGB(0, 0, 0xFF), kClip = RGB(0xFF, 0, 0xFF);
constexpr int kMp3Hz = 550, kWavHz = 990;
// The ImageMagick GIF of 120 x 40 (a dark block in each third in turn) on its solid background,
// and the PNG logo's disc.
constexpr int kTrailGifW = 120, kTrailGifH = 40;
constexpr COLORREF kGifBlock = RGB(0x20, 0x30, 0x40), kRealBack = RGB(0x3C, 0x5A, 0x28), kLogoRed = RGB(0xE0, 0x10, 0x10);

struct RealMediaCase;
using Check = void (*)(const RealMediaCase&);

struct RealMediaCase {
  const char* name;     // the row's name in the test list
  const char* package;  // <package>.scr, built from the corpus
  const char* title;     // the package's settings key, reset around the row
  Check check;
  // Videos: the item's length in seconds (0: no device plays it) and whether its own picture
  // shows here.
  int videoSeconds = 0;
  bool showsPicture = false;
  // Music: the tones heard in this order within listenMs.
  std::vector<int> heardInOrder{};
  int listenMs = 0;
  // Why Wine 10 and later cannot run the row (its own fault, not the player's), or null.
  const char* wine10Fault = nullptr;
};

void PrintTo(const RealMediaCase& c, std::ostream* out) { *out << c.name; }

bool packageBuilt(const char* name) {
  return GetFileAttributesW(PlayerUnderTest::package(name).path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Lossy video codecs round a solid colour a little; the pictures, written through ffmpeg's
// colour conversion, by a step.
bool similar(COLORREF a, COLORREF b) { return closeTo(a, b, 24); }
bool pictureIs(COLORREF seen, COLORREF picture) { return closeTo(seen, picture, 3); }

double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// Whether a visible child window of the show (the video's panel) covers the screen's centre.
bool panelAtCentre(const PlayerProcess& run, HWND show) {
  const RECT s = screenRect();
  const POINT centre{s.right / 2, s.bottom / 2};
  for (HWND child : childWindowsOf(show, run.id())) {
    const RECT r = windowRect(child);
    if (IsWindowVisible(child) && PtInRect(&r, centre)) return true;
  }
  return false;
}

// A picture, the video item, a picture: the centre of the screen goes from the first picture
// through the video (its picture, where it plays) to the second picture in time, and no item
// file is left once the show has ended. The time is counted from the video's start (its panel
// shows): opening the device may take seconds while GStreamer starts under Wine.
void videoBetweenPictures(const RealMediaCase& c) {
  {
    PlayerProcess run(PlayerUnderTest::package(c.package).path, L"/s");
    const HWND show = run.waitForVisibleWindow();
    ASSERT_TRUE(show) << "no show window";
    const RECT s = screenRect();
    const int cx = s.right / 2, cy = s.bottom / 2;
    const auto centre = [&] { return screenPixel(cx, cy); };
    ASSERT_TRUE(pollUntil([&] { return pictureIs(centre(), kBefore); }, 20000))
        << "the first picture did not come; the centre shows " << describe(centre());
    // The video item's tick: its panel (or, when no device plays it, the next picture) replaces it.
    ASSERT_TRUE(pollUntil([&] { return !pictureIs(centre(), kBefore); }, 10000)) << "the show stopped on the first picture";
    // Opening the device is the only wait the show cannot bound: MCI opens synchronously, and
    // GStreamer's look at a file took up to 19 s here under a load of 26 on two cores.
    constexpr DWORD kOpenMs = 40000;
    if (c.videoSeconds > 0) {
      ASSERT_TRUE(pollUntil([&] { return panelAtCentre(run, show); }, kOpenMs)) << "the video did not start";
    } else {
      EXPECT_TRUE(pollUntil([&] { return pictureIs(centre(), kAfter); }, kOpenMs))
          << "the show stopped at the item no device plays; the centre shows " << describe(centre());
    }
    const auto itemStart = Clock::now();
    if (c.showsPicture) {
      EXPECT_TRUE(pollUntil([&] { return similar(centre(), kClip); }, c.videoSeconds * 1000))
          << "the video's picture was not shown; the centre shows " << describe(centre());
    }
    const double bound = c.videoSeconds + 6.0;
    const double left = bound - secondsSince(itemStart);
    EXPECT_TRUE(pollUntil([&] { return pictureIs(centre(), kAfter); }, left > 0 ? static_cast<DWORD>(left * 1000) : 0))
        << "the next picture did not come within " << bound << " s; the centre shows " << describe(centre());
    run.closeWindows();
    EXPECT_EQ(run.waitForExit(), std::optional<DWORD>(0));
  }
  EXPECT_EQ(tempFiles(L"SSIMG").size(), 0u) << "an item's file is left behind";
}

// Pictures under a melody no device plays: the show goes on from picture to picture, ends
// normally, and leaves neither the item's nor the melody's file behind.
void picturesGoOnWithoutTheMusic(const RealMediaCase& c) {
  {
    PlayerProcess run(PlayerUnderTest::package(c.package).path, L"/s");
    ASSERT_TRUE(run.waitForVisibleWindow()) << "no show window";
    const RECT s = screenRect();
    const auto centre = [&] { return screenPixel(s.right / 2, s.bottom / 2); };
    for (const COLORREF picture : {kBefore, kAfter, kBefore})
      ASSERT_TRUE(pollUntil([&] { return pictureIs(centre(), picture); }, 40000))
          << "the show stopped; the centre shows " << describe(centre()) << " instead of " << describe(picture);
    run.closeWindows();
    EXPECT_EQ(run.waitForExit(), std::optional<DWORD>(0));
  }
  EXPECT_EQ(tempFiles(L"SSIMG").size(), 0u) << "an item's file is left behind";
  EXPECT_EQ(tempFiles(L"SSSND").size(), 0u) << "the melody's file is left behind";
}

// The show's music as the sink played it: the melodies' tones in the row's order.
void melodiesInOrder(const RealMediaCase& c) {
  const std::vector<int> tones{kMp3Hz, kWavHz};
  const std::optional<Heard> heard = listenToShow(PlayerUnderTest::package(c.package).path, c.listenMs, tones);
  if (!heard) GTEST_SKIP() << "this run records no sound (SSS_E2E_SOUND is not set)";
  const std::vector<int> order = toneSequence(heard->windows, tones);
  ASSERT_GE(order.size(), c.heardInOrder.size()) << describeTones(order);
  EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + c.heardInOrder.size()), c.heardInOrder)
      << describeTones(order);
}

// An ImageMagick GIF whose frames restore to the background: a dark block in each third of it in
// turn, so the screen never shows more than one block (a trail keeps the earlier ones), and the
// cleared thirds show the show's background.
void gifWithoutTrails(const RealMediaCase& c) {
  PlayerProcess run(PlayerUnderTest::package(c.package).path, L"/s");
  ASSERT_TRUE(run.waitForVisibleWindow()) << "no show window";
  const RECT s = screenRect();
  const int left = (s.right - kTrailGifW) / 2, top = (s.bottom - kTrailGifH) / 2;
  const RECT area{left, top, left + kTrailGifW, top + kTrailGifH};
  const auto blockAt = [](const ScreenShot& shot, int third) { return closeTo(shot.at(20 + 40 * third, 20), kGifBlock, 8); };
  ASSERT_TRUE(pollUntil([&] { return blockAt(ScreenShot(area), 0); }, 20000)) << "the GIF did not come";
  bool seen[3] = {};
  int mostDark = 0;
  std::string wrongBackground;
  // Two rounds of three frames of 300 ms.
  const auto start = Clock::now();
  pollUntil([&] {
    const ScreenShot shot(area);
    int dark = 0;
    for (uint32_t p : shot.pixels())
      if (closeTo(RGB(p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF), kGifBlock, 8)) ++dark;
    mostDark = std::max(mostDark, dark);
    for (int third = 0; third < 3; ++third) {
      if (blockAt(shot, third)) seen[third] = true;
      else if (!pictureIs(shot.at(20 + 40 * third, 20), kRealBack)) wrongBackground = describe(shot.at(20 + 40 * third, 20));
    }
    return secondsSince(start) > 2.0;
  }, 5000);
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]) << "every frame came";
  EXPECT_LE(mostDark, 40 * 40) << "dark pixels of earlier frames stayed on screen";
  EXPECT_EQ(wrongBackground, "") << "a cleared third shows the background";
  run.closeWindows();
  EXPECT_EQ(run.waitForExit(), std::optional<DWORD>(0));
}

// An ImageMagick PNG logo with alpha over a blue picture: its clear corners show the picture, its
// disc is red, and its soft edge lies between the two, nowhere white.
void logoWithAlpha(const RealMediaCase& c) {
  PlayerProcess run(PlayerUnderTest::package(c.package).path, L"/s");
  ASSERT_TRUE(run.waitForVisibleWindow()) << "no show window";
  const RECT logo{0, 0, 80, 80};
  // The picture and its logo come together: wait for the picture's colour at a corner.
  ASSERT_TRUE(pollUntil([&] { return pictureIs(ScreenShot(logo).at(2, 2), kAfter); }, 20000))
      << "the picture did not come, or the logo's clear corner hides it: " << describe(ScreenShot(logo).at(2, 2));
  const ScreenShot shot(logo);
  EXPECT_TRUE(closeTo(shot.at(40, 40), kLogoRed, 8)) << "the disc: " << describe(shot.at(40, 40));
  for (POINT corner : {POINT{77, 2}, POINT{2, 77}, POINT{77, 77}})
    EXPECT_TRUE(pictureIs(shot.at(corner.x, corner.y), kAfter))
        << "the picture beneath shows through at " << corner.x << "," << corner.y << ": "
        << describe(shot.at(corner.x, corner.y));
  int whiteish = 0, blended = 0;
  for (int x = 0; x < 80; ++x) {
    const COLORREF p = shot.at(x, 40);
    if (GetRValue(p) > 200 && GetGValue(p) > 200 && GetBValue(p) > 200) ++whiteish;
    if (GetRValue(p) > 40 && GetBValue(p) > 40) ++blended;  // red over blue
  }
  EXPECT_EQ(whiteish, 0) << "no white box or fringe";
  EXPECT_GE(blended, 2) << "the soft edge blends red into the blue beneath";
  run.closeWindows();
  EXPECT_EQ(run.waitForExit(), std::optional<DWORD>(0));
}

// Opening the first MP3 or WMV starts GStreamer under Wine, which takes seconds: the music rows
// listen long enough for that. WMV and MPEG-1 pictures are drawn here (the test prefix gives
// Wine's Direct3D its GDI renderer, see scripts/lib/wine-env.sh).
const RealMediaCase kCases[] = {
    {.name = "WmvBetweenPictures", .package = "realwmv", .title = "E2E Real WMV", .check = videoBetweenPictures,
     .videoSeconds = 3, .showsPicture = true},
    {.name = "Mpeg1BetweenPictures", .package = "realmpg", .title = "E2E Real MPEG", .check = videoBetweenPictures,
     .videoSeconds = 3, .showsPicture = true,
     // Seen with the 64-bit and the 32-bit player alike, which Wine 8 runs through this row: after
     // GStreamer's "gst_element_set_bus" assertions Wine 10 faults in its own heap on a media thread.
     .wine10Fault = "Wine 10's media graph for an MPEG program stream corrupts its heap and ends the process"},
    {.name = "RandomBytesWmvIsSkipped", .package = "realnoise", .title = "E2E Real Noise",
     .check = videoBetweenPictures},
    {.name = "RandomBytesMp3MelodyIsSkipped", .package = "realnoisemp3", .title = "E2E Real Noise MP3",
     .check = picturesGoOnWithoutTheMusic},
    {.name = "Mp3ThenWavMelody", .package = "realmp3wav", .title = "E2E Real MP3 WAV", .check = melodiesInOrder,
     .heardInOrder = {kMp3Hz, kWavHz}, .listenMs = 12000},
    {.name = "Mp3MelodyLoops", .package = "realmp3loop", .title = "E2E Real MP3 Loop", .check = melodiesInOrder,
     .heardInOrder = {kMp3Hz, kWavHz, kMp3Hz}, .listenMs = 15000},
    {.name = "ImageMagickGifRestoresToBackground", .package = "realgif", .title = "E2E Real GIF",
     .check = gifWithoutTrails},
    {.name = "PngLogoWithAlpha", .package = "reallogo", .title = "E2E Real Logo", .check = logoWithAlpha},
};

class RealMedia : public testing::TestWithParam<RealMediaCase> {};

TEST_P(RealMedia, PlaysAsExpected) {
  const RealMediaCase& c = GetParam();
  if (!packageBuilt(c.package)) GTEST_SKIP() << "no real-media package (ffmpeg could not make the corpus)";
  if (c.wine10Fault && std::atoi(wineVersion().c_str()) >= 10) GTEST_SKIP() << c.wine10Fault;
  // Each row counts only its own player's files: one that died in an earlier row left its own.
  for (const wchar_t* prefix : {L"SSIMG", L"SSSND"}) removeTempFiles(prefix);
  SettingsKey key(c.title);
  c.check(c);
}

INSTANTIATE_TEST_SUITE_P(Corpus, RealMedia, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<RealMediaCase>& info) { return info.param.name; });

}  // namespace
