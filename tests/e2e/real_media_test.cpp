// The player on media that third-party tools wrote (scripts/lib/real-media.sh makes them at test
// time): one table, one row per case, each row naming its package and the check it passes.
// Videos between pictures: the next picture comes within the video's length + 6 s whatever the
// device reports, and the video's own picture shows where the format plays here. Music: the
// melodies are heard in order from the sink recording, and a looping one is heard again.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "colours.h"
#include "player_process.h"
#include "settings_key.h"
#include "sound_recording.h"
#include "windows_probe.h"

namespace {

using Clock = std::chrono::steady_clock;

// As scripts/lib/real-media.sh writes them.
constexpr COLORREF kBefore = RGB(0xC8, 0xC8, 0xC8), kAfter = RGB(0, 0, 0xFF), kClip = RGB(0xFF, 0, 0xFF);
constexpr int kMp3Hz = 550, kWavHz = 990;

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

// Opening the first MP3 or WMV starts GStreamer under Wine, which takes seconds: the music rows
// listen long enough for that. Wine 8's DirectShow device plays the sound of WMV and MPEG-1
// files here but draws none of their pictures into the panel: those rows check the timing only.
const RealMediaCase kCases[] = {
    {.name = "WmvBetweenPictures", .package = "realwmv", .title = "E2E Real WMV", .check = videoBetweenPictures,
     .videoSeconds = 3, .showsPicture = false},
    {.name = "Mpeg1BetweenPictures", .package = "realmpg", .title = "E2E Real MPEG", .check = videoBetweenPictures,
     .videoSeconds = 3, .showsPicture = false},
    {.name = "RandomBytesWmvIsSkipped", .package = "realnoise", .title = "E2E Real Noise",
     .check = videoBetweenPictures},
    {.name = "RandomBytesMp3MelodyIsSkipped", .package = "realnoisemp3", .title = "E2E Real Noise MP3",
     .check = picturesGoOnWithoutTheMusic},
    {.name = "Mp3ThenWavMelody", .package = "realmp3wav", .title = "E2E Real MP3 WAV", .check = melodiesInOrder,
     .heardInOrder = {kMp3Hz, kWavHz}, .listenMs = 12000},
    {.name = "Mp3MelodyLoops", .package = "realmp3loop", .title = "E2E Real MP3 Loop", .check = melodiesInOrder,
     .heardInOrder = {kMp3Hz, kWavHz, kMp3Hz}, .listenMs = 15000},
};

class RealMedia : public testing::TestWithParam<RealMediaCase> {};

TEST_P(RealMedia, PlaysAsExpected) {
  const RealMediaCase& c = GetParam();
  if (!packageBuilt(c.package)) GTEST_SKIP() << "no real-media package (ffmpeg could not make the corpus)";
  SettingsKey key(c.title);
  c.check(c);
}

INSTANTIATE_TEST_SUITE_P(Corpus, RealMedia, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<RealMediaCase>& info) { return info.param.name; });

}  // namespace
