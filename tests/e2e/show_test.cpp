// What the show puts on the screen: each picture fitted into its place on the gradient, item
// after item at the pace of the display times, and a transition's mixed frames between items.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "colours.h"
#include "e2e_packages.h"
#include "player_process.h"
#include "screen_capture.h"
#include "settings_key.h"
#include "windows_probe.h"

namespace {

using Clock = std::chrono::steady_clock;

// a × b / c rounded to the nearest integer, halves away from zero.
int mulDiv(int a, int b, int c) { return static_cast<int>(std::lround(static_cast<double>(a) * b / c)); }

// Fitted to the screen with its aspect kept and centred; the two halves of the scaled side are
// taken apart, so an odd scaled size loses a pixel.
RECT fittedRect(int W, int H, int w, int h) {
  if (static_cast<double>(W) / w > static_cast<double>(H) / h) {
    const int sw = w * H / h;
    return {W / 2 - sw / 2, 0, W / 2 + sw / 2, H};
  }
  const int sh = h * W / w;
  return {0, H / 2 - sh / 2, W, H / 2 + sh / 2};
}

// The vertical gradient (style 1): 256 bands from top to bottom, band i of colour
// c1 + (c2 - c1) × i / 255 per component.
COLORREF verticalGradientAt(int y, int H, e2e::Colour c1, e2e::Colour c2) {
  int band = 0;
  while (band < 255 && mulDiv(band + 1, H, 256) <= y) ++band;
  auto part = [&](uint8_t a, uint8_t b) { return static_cast<BYTE>(a + mulDiv(band, b - a, 255)); };
  return RGB(part(c1.r, c2.r), part(c1.g, c2.g), part(c1.b, c2.b));
}

bool inside(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// Checks a screenshot against a picture of `colour` filling `place` on the show's gradient: the
// pixels on both sides of each edge, and a grid over the whole screen.
void expectPictureOnGradient(const ScreenShot& shot, const RECT& place, COLORREF colour, const e2e::PackageSpec& p) {
  const int W = shot.width(), H = shot.height();
  int wrong = 0;
  std::string first;
  auto check = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= W || y >= H) return;
    const COLORREF expected = inside(place, x, y) ? colour : verticalGradientAt(y, H, p.backColor, p.backColor2);
    if (shot.at(x, y) == expected) return;
    if (wrong++ < 5) first += " (" + std::to_string(x) + "," + std::to_string(y) + ") " + describe(shot.at(x, y)) +
                              " not " + describe(expected) + ";";
  };
  const int midX = (place.left + place.right) / 2, midY = (place.top + place.bottom) / 2;
  for (int d : {-1, 0}) {
    check(place.left + d, midY), check(place.right - 1 - d, midY);
    check(midX, place.top + d), check(midX, place.bottom - 1 - d);
  }
  for (int y = 0; y < H; y += 16)
    for (int x = 0; x < W; x += 16) check(x, y);
  check(0, H - 1), check(W - 1, H - 1);
  EXPECT_EQ(wrong, 0) << "picture at (" << place.left << "," << place.top << "," << place.right << ","
                      << place.bottom << "):" << first;
}

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

TEST(Show, EachPictureFittedOnTheGradientAtThePaceOfItsDisplayTime) {
  const e2e::PackageSpec& p = e2e::kShow;
  SettingsKey key(p.title);
  PlayerProcess run(PlayerUnderTest::package(p.name).path, L"/s");
  ASSERT_TRUE(run.waitForVisibleWindow()) << "no show window";
  const RECT screen = screenRect();
  const int centreX = screen.right / 2, centreY = screen.bottom / 2;  // inside every fitted picture

  // Items 0, 1, 2 and 0 again, in order; each one's time on screen is measured from its arrival
  // to the next arrival.
  const int order[] = {0, 1, 2, 0};
  Clock::time_point arrivals[4];
  for (int i = 0; i < 4; ++i) {
    const e2e::Picture& picture = p.pictures[order[i]];
    const COLORREF colour = colorOf(picture.colour);
    ASSERT_TRUE(pollUntil([&] { return screenPixel(centreX, centreY) == colour; }, 15000))
        << "item " << order[i] << " did not come; the centre shows " << describe(screenPixel(centreX, centreY));
    arrivals[i] = Clock::now();
    if (i < 3) {
      SCOPED_TRACE("item " + std::to_string(order[i]));
      expectPictureOnGradient(ScreenShot(), fittedRect(screen.right, screen.bottom, picture.width, picture.height),
                              colour, p);
    }
  }
  for (int i = 0; i < 3; ++i) {
    const int expected = p.pictures[order[i]].duration > 0 ? p.pictures[order[i]].duration : p.seconds;
    const double shown = std::chrono::duration<double>(arrivals[i + 1] - arrivals[i]).count();
    EXPECT_GE(shown, expected - 0.1) << "item " << order[i];
    EXPECT_LE(shown, expected + 0.6 * slowdown()) << "item " << order[i];  // a slow machine draws late
  }
  run.closeWindows();
  EXPECT_TRUE(run.waitForExit().has_value());
}

TEST(Show, ACrossfadePassesThroughMixedFramesAndLandsOnTheNextItem) {
  const e2e::PackageSpec& p = e2e::kFade;
  SettingsKey key(p.title);
  PlayerProcess run(PlayerUnderTest::package(p.name).path, L"/s");
  ASSERT_TRUE(run.waitForVisibleWindow()) << "no show window";
  const RECT screen = screenRect();
  const POINT probe{screen.right / 3, screen.bottom / 3};
  const COLORREF from = colorOf(p.pictures[0].colour), to = colorOf(p.pictures[1].colour);
  ASSERT_TRUE(pollUntil([&] { return screenPixel(probe.x, probe.y) == from; })) << "the first item did not come";

  // Between the two colours on each component, and neither of them.
  auto between = [](BYTE v, BYTE a, BYTE b) { return v >= std::min(a, b) && v <= std::max(a, b); };
  int mixedFrames = 0, strayFrames = 0;
  COLORREF last = from;
  const auto start = Clock::now();
  const bool landed = pollUntil(
      [&] {
        const COLORREF c = screenPixel(probe.x, probe.y);
        if (c != from && c != to && c != last) {
          const bool mixed = between(GetRValue(c), GetRValue(from), GetRValue(to)) &&
                             between(GetGValue(c), GetGValue(from), GetGValue(to)) &&
                             between(GetBValue(c), GetBValue(from), GetBValue(to));
          ++(mixed ? mixedFrames : strayFrames);
        }
        last = c;
        return c == to;
      },
      20000);
  ASSERT_TRUE(landed) << "the second item did not come; the screen shows " << describe(screenPixel(probe.x, probe.y));
  EXPECT_GE(mixedFrames, 3) << "too few intermediate frames seen in " << secondsSince(start) << " s";
  EXPECT_EQ(strayFrames, 0) << "frames that are no mix of the two pictures";

  const ScreenShot shot;
  int wrong = 0;
  for (int y = 0; y < shot.height(); y += 16)
    for (int x = 0; x < shot.width(); x += 16) wrong += shot.at(x, y) != to;
  EXPECT_EQ(wrong, 0) << "the screen does not show the new item everywhere";
  run.closeWindows();
  EXPECT_TRUE(run.waitForExit().has_value());
}
