// A folder as a phone and a browser leave it (a HEIC photo lying on its side, a WebP picture, an
// MP3 tune) made into a screen saver by `sspack init` and `sspack build` alone: the show has both
// pictures upright and plays the tune, and the small preview shows the first picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "colours.h"
#include "e2e_packages.h"
#include "player_process.h"
#include "screen_capture.h"
#include "settings_key.h"
#include "sound_recording.h"
#include "windows_probe.h"

namespace {

using namespace e2e;

// The title init takes from the folder's name.
constexpr const char* kPhoneTitle = kPhoneFolder;

bool packageMissing() {
  return GetFileAttributesW(PlayerUnderTest::package(kPhoneFolder).path.c_str()) == INVALID_FILE_ATTRIBUTES;
}

// Whether the screen's middle shows a picture with `top` over `bottom`, at its own size.
bool showsUpright(Colour top, Colour bottom, std::string& seen) {
  const RECT screen = screenRect();
  const int cx = (screen.left + screen.right) / 2, cy = (screen.top + screen.bottom) / 2;
  const COLORREF up = screenPixel(cx, cy - kPhonePictureH / 4), down = screenPixel(cx, cy + kPhonePictureH / 4);
  seen = describe(up) + " over " + describe(down);
  return closeTo(up, colorOf(top), 30) && closeTo(down, colorOf(bottom), 30);
}

}  // namespace

TEST(PhoneFolder, ShowsTheHeicAndWebpPicturesUprightAndPlaysTheTune) {
  if (packageMissing()) GTEST_SKIP() << "heif-enc, cwebp or ffmpeg was missing: the phone folder's package was not built";
  SettingsKey key(kPhoneTitle);
  std::optional<SoundRecording> recording = SoundRecording::open();
  const int64_t mark = recording ? recording->mark() : 0;
  PlayerProcess run(PlayerUnderTest::package(kPhoneFolder).path, L"/s");
  ASSERT_TRUE(run.waitForVisibleWindow()) << "no show window";
  std::string seen;
  // The photo first (by name), then the web picture; a picture on its side would show its
  // colours left and right instead.
  EXPECT_TRUE(pollUntil([&] { return showsUpright(kPhoneTop, kPhoneBottom, seen); }, 30000))
      << "the HEIC photo is not shown upright; the middle shows " << seen;
  EXPECT_TRUE(pollUntil([&] { return showsUpright(kWebTop, kWebBottom, seen); }, 20000))
      << "the WebP picture is not shown upright; the middle shows " << seen;
  if (recording) {
    const std::vector<int16_t> samples = recording->since(mark, 9000);
    const std::vector<int> order = toneSequence(tonesPerWindow(samples, {kPhoneToneHz}), {kPhoneToneHz});
    EXPECT_EQ(order, (std::vector<int>{kPhoneToneHz})) << "the folder's MP3 was not heard";
  }
  run.closeWindows();
  EXPECT_TRUE(run.waitForExit().has_value());
  if (!recording) GTEST_SKIP() << "this run records no sound (SSS_E2E_SOUND is not set): the tune was not checked";
}

// In a window of its own, as PreviewPicture.StretchedOverThePreviewWindowAndBlackWithoutOne
// looks at it: the preview picture the builder made is the first picture, upright.
TEST(PhoneFolder, ThePreviewShowsTheFirstPicture) {
  if (packageMissing()) GTEST_SKIP() << "heif-enc, cwebp or ffmpeg was missing: the phone folder's package was not built";
  SettingsKey key(kPhoneTitle);
  PlayerProcess run(PlayerUnderTest::package(kPhoneFolder).path, L"/p");
  const HWND window = run.waitForVisibleWindow();
  ASSERT_TRUE(window);
  RECT client{};
  GetClientRect(window, &client);
  MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
  const int w = client.right - client.left, h = client.bottom - client.top;
  ASSERT_GT(w, 64);
  ASSERT_GT(h, 48);
  std::string seen;
  const bool shown = pollUntil([&] {
    const ScreenShot shot(client);
    const COLORREF up = shot.at(w / 2, h / 4), down = shot.at(w / 2, 3 * h / 4);
    seen = describe(up) + " over " + describe(down);
    return closeTo(up, colorOf(kPhoneTop), 30) && closeTo(down, colorOf(kPhoneBottom), 30);
  }, 10000);
  EXPECT_TRUE(shown) << "the preview does not show the HEIC photo upright; seen " << seen;
  run.closeWindows();
  EXPECT_TRUE(run.waitForExit().has_value());
}
