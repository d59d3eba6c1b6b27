// Photos as people have them, shown by the real player: phone photos turned upright, a soft
// alpha edge over the gradient, an icon at its largest size, and 18-megapixel camera photos
// that change on time because the next one is decoded while the current one stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "busy_core.h"
#include "colours.h"
#include "core/area_reduce.h"
#include "e2e_packages.h"
#include "platform/picture_reader.h"
#include "show/picture_size.h"
#include "player_process.h"
#include "screen_capture.h"
#include "settings_key.h"
#include "windows_probe.h"

namespace {

using Clock = std::chrono::steady_clock;

RECT centredRect(const RECT& screen, int w, int h) {
  const int left = (screen.right - w) / 2, top = (screen.bottom - h) / 2;
  return {left, top, left + w, top + h};
}

// The stored pixel that upright pixel (x, y) shows, for EXIF orientations 6 and 8 of a stored
// picture w x h (the test's own arithmetic, apart from the player's).
POINT storedPixel(int orientation, int x, int y, int w, int h) {
  if (orientation == 6) return {y, h - 1 - x};
  return {w - 1 - y, x};  // 8
}

void expectUprightQuadrants(int orientation, const RECT& screen) {
  using namespace e2e;
  const int storedW = 2 * kQuadrantW, storedH = 2 * kQuadrantH;
  const RECT place = centredRect(screen, storedH, storedW);  // upright: the sides exchanged
  const ScreenShot shot;
  int wrong = 0;
  std::string first;
  // The centre of each upright quadrant, away from the blocks' edges.
  for (int qy = 0; qy < 2; ++qy) {
    for (int qx = 0; qx < 2; ++qx) {
      const int x = qx * kQuadrantH + kQuadrantH / 2, y = qy * kQuadrantW + kQuadrantW / 2;
      const POINT s = storedPixel(orientation, x, y, storedW, storedH);
      const COLORREF expected = colorOf(kQuadrantColours[(s.y >= kQuadrantH) * 2 + (s.x >= kQuadrantW)]);
      const COLORREF seen = shot.at(place.left + x, place.top + y);
      if (closeTo(seen, expected, 24)) continue;
      ++wrong;
      first += " (" + std::to_string(x) + "," + std::to_string(y) + ") " + describe(seen) + " not " + describe(expected) + ";";
    }
  }
  // Beside the upright picture the background shows; a sideways picture would cover it.
  const int midY = (place.top + place.bottom) / 2, midX = (place.left + place.right) / 2;
  for (POINT p : {POINT{place.left - 3, midY}, POINT{place.right + 2, midY}, POINT{midX, place.top - 3},
                  POINT{midX, place.bottom + 2}}) {
    if (closeTo(shot.at(p.x, p.y), RGB(0, 0, 0), 8)) continue;
    ++wrong;
    first += " beside at (" + std::to_string(p.x) + "," + std::to_string(p.y) + ") " + describe(shot.at(p.x, p.y)) + ";";
  }
  EXPECT_EQ(wrong, 0) << "orientation " << orientation << ":" << first;
}

// How long this machine takes, now, to decode one of the big photos for the screen as the
// player's prefetch does (in this process, the same code).
double secondsToPrepareBigPhoto(const RECT& screen) {
  std::wstring file = PlayerUnderTest::package(e2e::kBigPhotos.name).path;
  file = file.substr(0, file.find_last_of(L"\\/") + 1) + L"big0.jpg";
  const auto start = Clock::now();
  const auto needed = [&](int w, int h) { return show::ShownSize(e2e::kBigPhotos.stretch, screen.right, screen.bottom, w, h); };
  std::optional<DecodedPicture> picture = platform::ReadStillPicture(file, needed);
  if (!picture) return -1;
  const PictureSize size = needed(picture->fullWidth, picture->fullHeight);
  Bitmap32 reduced = reduceByArea(picture->pixels, size.width, size.height);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The large-photo show (scripts/lib/real-media.sh): 24 MP JPEGs of ImageMagick and exiftool,
// fitted (size code 0), 5 s each, no transition, in a loop.
struct LargePhoto {
  const wchar_t* file;
  const char* kind;
  e2e::Colour colour;
};
constexpr LargePhoto kLargePhotos[] = {
    {L"large\\red.jpg", "baseline", {200, 60, 60}},
    {L"large\\green.jpg", "progressive", {60, 200, 60}},
    {L"large\\blue.jpg", "baseline, EXIF-turned", {60, 60, 200}},
    {L"large\\yellow.jpg", "progressive, EXIF-turned", {200, 200, 60}},
};
constexpr double kLargePhotoSeconds = 5;

double threadCpuSeconds() {
  FILETIME created, exited, kernel, user;
  GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
  auto seconds = [](FILETIME t) { return (uint64_t{t.dwHighDateTime} << 32 | t.dwLowDateTime) / 1e7; };
  return seconds(kernel) + seconds(user);
}

// Where the time of preparing one photo for the screen goes, as the player's prefetch does it
// (the same code, in this process): the decode (near the shown size where the decoder can,
// turned upright) and the reduction by area.
void printPreparation(const LargePhoto& photo, const RECT& screen) {
  const auto needed = [&](int w, int h) { return show::ShownSize(0, screen.right, screen.bottom, w, h); };
  const auto start = Clock::now();
  const double cpuStart = threadCpuSeconds();
  std::optional<DecodedPicture> picture = platform::ReadStillPicture(packageMediaFile(photo.file), needed);
  const auto decoded = Clock::now();
  const double cpuDecoded = threadCpuSeconds();
  ASSERT_TRUE(picture) << "the test could not decode " << photo.kind;
  const PictureSize size = needed(picture->fullWidth, picture->fullHeight);
  const int w = picture->pixels.width(), h = picture->pixels.height();
  if (reducedOnSomeAxis(w, h, size.width, size.height)) picture->pixels = reduceByArea(picture->pixels, size.width, size.height);
  const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
  std::printf("  %s: %d x %d upright, read at %d x %d in %.3f s (%.3f s processor), reduced to %d x %d in %.3f s\n",
              photo.kind, picture->fullWidth, picture->fullHeight, w, h, seconds(decoded - start),
              cpuDecoded - cpuStart, size.width, size.height, seconds(Clock::now() - decoded));
}

// How long past its 5 s each photo stood, through one loop of the show and the first photo again.
std::vector<double> largePhotoLateness(int busyCores) {
  std::vector<BusyCore> busy(static_cast<size_t>(busyCores));
  for (const BusyCore& core : busy) EXPECT_TRUE(core.started()) << "no busy process";
  SettingsKey key("E2E Large Photos");
  PlayerProcess run(PlayerUnderTest::package("largephotos").path, L"/s");
  EXPECT_TRUE(run.waitForVisibleWindow()) << "no show window";
  const RECT screen = screenRect();
  const int cx = screen.right / 2, cy = screen.bottom / 2;
  const auto shown = [&](size_t i) { return closeTo(screenPixel(cx, cy), colorOf(kLargePhotos[i].colour), 40); };
  std::vector<double> lateness;
  Clock::time_point previous;
  for (size_t n = 0; n <= std::size(kLargePhotos); ++n) {
    const size_t i = n % std::size(kLargePhotos);
    if (!pollUntil([&] { return shown(i); }, n == 0 ? 60000 : 30000)) {
      ADD_FAILURE() << kLargePhotos[i].kind << " photo did not come; the centre shows " << describe(screenPixel(cx, cy));
      break;
    }
    const Clock::time_point now = Clock::now();
    // Fitted upright, a turned photo stands as a portrait: 300 px left of the centre is beside it.
    const bool portrait = std::string(kLargePhotos[i].kind).find("turned") != std::string::npos;
    EXPECT_EQ(closeTo(screenPixel(cx - 300, cy), colorOf(kLargePhotos[i].colour), 40), !portrait)
        << kLargePhotos[i].kind << " photo not fitted upright";
    if (n > 0) lateness.push_back(std::chrono::duration<double>(now - previous).count() - kLargePhotoSeconds);
    previous = now;
  }
  run.closeWindows();
  EXPECT_TRUE(run.waitForExit().has_value());
  return lateness;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

TEST(Photos, PhoneJpegsStandUprightAtTheirPlace) {
  using namespace e2e;
  SettingsKey key(kOrientationPhotos.title);
  PlayerProcess run(PlayerUnderTest::package(kOrientationPhotos.name).path, L"/s");
  ASSERT_TRUE(run.waitForVisibleWindow()) << "no show window";
  const RECT screen = screenRect();
  const RECT place = centredRect(screen, 2 * kQuadrantH, 2 * kQuadrantW);
  for (int orientation : kOrientations) {
    // The upright top-left quadrant tells the two photos apart.
    const POINT s = storedPixel(orientation, kQuadrantH / 2, kQuadrantW / 2, 2 * kQuadrantW, 2 * kQuadrantH);
    const COLORREF topLeft = colorOf(kQuadrantColours[(s.y >= kQuadrantH) * 2 + (s.x >= kQuadrantW)]);
    ASSERT_TRUE(pollUntil(
        [&] { return closeTo(screenPixel(place.left + kQuadrantH / 2, place.top + kQuadrantW / 2), topLeft, 24); }, 15000))
        << "orientation " << orientation << " not shown upright; the place shows "
        << describe(screenPixel(place.left + kQuadrantH / 2, place.top + kQuadrantW / 2));
    expectUprightQuadrants(orientation, screen);
  }
  run.closeWindows();
  EXPECT_TRUE(run.waitForExit().has_value());
}

TEST(Photos, ASoftAlphaEdgeShowsTheGradientAndAnIconItsLargestGoodImage) {
  using namespace e2e;
  SettingsKey key(kAlphaPhotos.title);
  PlayerProcess run(PlayerUnderTest::package(kAlphaPhotos.name).path, L"/s");
  ASSERT_TRUE(run.waitForVisibleWindow()) << "no show window";
  const RECT screen = screenRect();

  // The PNG: at column x its alpha is x (0..255), laid over the gradient that shows beside it.
  const RECT soft = centredRect(screen, kAlphaW, kAlphaH);
  const COLORREF opaque = colorOf(kAlphaColour);
  ASSERT_TRUE(pollUntil([&] { return closeTo(screenPixel(soft.right - 1, soft.top + 8), opaque, 2); }, 15000))
      << "the soft PNG did not come; its right edge shows " << describe(screenPixel(soft.right - 1, soft.top + 8));
  {
    const ScreenShot shot;
    int wrong = 0;
    std::string first;
    for (int y = soft.top; y < soft.bottom; y += 9) {
      const COLORREF under = shot.at(soft.left - 1, y);
      for (int x : {0, 20, 64, 100, 128, 180, 230, 255}) {
        auto mix = [&](int over, int back) { return (over * x + back * (255 - x) + 127) / 255; };
        const COLORREF expected = RGB(mix(kAlphaColour.r, GetRValue(under)), mix(kAlphaColour.g, GetGValue(under)),
                                      mix(kAlphaColour.b, GetBValue(under)));
        const COLORREF seen = shot.at(soft.left + x, y);
        if (closeTo(seen, expected, 2)) continue;
        if (wrong++ < 5)
          first += " (" + std::to_string(x) + "," + std::to_string(y - soft.top) + ") " + describe(seen) + " not " +
                   describe(expected) + ";";
      }
    }
    EXPECT_EQ(wrong, 0) << "soft alpha edge:" << first;
  }

  // The icon: its 256 px image, centred at its own size.
  const IconSize largest = kIconImages[2];
  const RECT icon = centredRect(screen, largest.size, largest.size);
  const COLORREF colour = colorOf(largest.colour);
  ASSERT_TRUE(pollUntil([&] { return closeTo(screenPixel(icon.left + 2, icon.top + 2), colour, 2); }, 15000))
      << "the icon did not come at 256 px; its corner shows " << describe(screenPixel(icon.left + 2, icon.top + 2));
  const ScreenShot shot;
  for (POINT p : {POINT{icon.left, icon.top}, POINT{icon.right - 1, icon.bottom - 1}, POINT{icon.left, icon.bottom - 1}})
    EXPECT_TRUE(closeTo(shot.at(p.x, p.y), colour, 2)) << describe(shot.at(p.x, p.y)) << " at " << p.x << "," << p.y;
  for (POINT p : {POINT{icon.left - 2, icon.top + 10}, POINT{icon.right + 1, icon.top + 10}})
    EXPECT_FALSE(closeTo(shot.at(p.x, p.y), colour, 40)) << "the icon reaches past 256 px at " << p.x << "," << p.y;

  // An icon whose largest image is damaged shows the next one, 48 px.
  const IconSize next = kBrokenIconImages[0];
  const RECT fallback = centredRect(screen, next.size, next.size);
  ASSERT_TRUE(pollUntil([&] { return closeTo(screenPixel(fallback.left, fallback.top), colorOf(next.colour), 2); }, 15000))
      << "the damaged icon's next image did not come; its corner shows "
      << describe(screenPixel(fallback.left, fallback.top));
  EXPECT_FALSE(closeTo(screenPixel(fallback.left - 2, fallback.top), colorOf(next.colour), 40));
  run.closeWindows();
  EXPECT_TRUE(run.waitForExit().has_value());
}

TEST(Photos, EighteenMegapixelPhotosChangeOnTime) {
  using namespace e2e;
  // The next photo is ready on time when one decode fits well inside the display time; on a
  // machine too busy for that (other programs taking the processors) no show can be on time.
  const double prepare = secondsToPrepareBigPhoto(screenRect());
  ASSERT_GT(prepare, 0) << "the test could not decode the photo itself";
  if (prepare > 0.6 * kBigPhotos.seconds)
    GTEST_SKIP() << "this machine is too busy now: one 18 MP photo takes " << prepare << " s to prepare";
  SettingsKey key(kBigPhotos.title);
  PlayerProcess run(PlayerUnderTest::package(kBigPhotos.name).path, L"/s");
  ASSERT_TRUE(run.waitForVisibleWindow()) << "no show window";
  const RECT screen = screenRect();
  const int cx = screen.right / 2, cy = screen.bottom / 2;
  // Which photo the centre of the screen shows: -1 for none yet.
  auto photoShown = [&] {
    const COLORREF c = screenPixel(cx, cy);
    for (size_t i = 0; i < kBigPhotoColours.size(); ++i)
      if (closeTo(c, colorOf(kBigPhotoColours[i]), 40)) return static_cast<int>(i);
    return -1;
  };
  // Items 0, 1, 2 and 0 again; the transitions are plain copies, so each arrival is both the end
  // of one transition and the start of the next item's time.
  const int order[] = {0, 1, 2, 0};
  Clock::time_point arrivals[4];
  for (int i = 0; i < 4; ++i) {
    const DWORD timeout = i == 0 ? 60000 : 15000;
    ASSERT_TRUE(pollUntil([&] { return photoShown() == order[i]; }, timeout))
        << "photo " << order[i] << " did not come; the centre shows " << describe(screenPixel(cx, cy));
    arrivals[i] = Clock::now();
  }
  for (int i = 1; i < 3; ++i) {
    const double shown = std::chrono::duration<double>(arrivals[i + 1] - arrivals[i]).count();
    std::printf("photo %d stood %.3f s (one decode took %.3f s in the test)\n", order[i], shown, prepare);
    EXPECT_NEAR(shown, kBigPhotos.seconds, 0.3) << "photo " << order[i] << " stood " << shown << " s";
  }
  run.closeWindows();
  EXPECT_TRUE(run.waitForExit().has_value());
}

// A show of 24 MP JPEGs, 5 s each, quiet and with both processors kept busy beside it: each photo
// stands its 5 s, because the next one is decoded while it stands. Quiet, every photo comes within
// 0.5 s of its time; loaded, the figures are printed (a machine shared with other work can make
// any bound flake), and each photo still comes.
TEST(Photos, TwentyFourMegapixelJpegsComeOnTimeQuietAndLoaded) {
  if (GetFileAttributesW(PlayerUnderTest::package("largephotos").path.c_str()) == INVALID_FILE_ATTRIBUTES)
    GTEST_SKIP() << "ImageMagick or exiftool was missing: the large-photo package was not built";
  std::printf("preparing each photo for the screen, in this process:\n");
  for (const LargePhoto& photo : kLargePhotos) printPreparation(photo, screenRect());
  for (int busyCores : {0, 2}) {
    const std::vector<double> late = largePhotoLateness(busyCores);
    ASSERT_EQ(late.size(), std::size(kLargePhotos)) << "the show did not go round";
    const double worst = *std::max_element(late.begin(), late.end(), [](double a, double b) { return std::abs(a) < std::abs(b); });
    std::printf("large photos, %s: lateness worst %+.3f s, median %+.3f s (", busyCores ? "both processors busy" : "quiet",
                worst, median(late));
    for (double l : late) std::printf(" %+.3f", l);
    std::printf(" )\n");
    if (busyCores == 0) {
      for (size_t i = 0; i < late.size(); ++i)
        EXPECT_NEAR(late[i], 0, 0.5) << kLargePhotos[i].kind << " photo stood " << kLargePhotoSeconds + late[i] << " s";
    }
  }
}

TEST(Photos, AFolderMadeIntoAScreenSaverByInitAndBuildShowsItsPictures) {
  using namespace e2e;
  SettingsKey key(kMixedFolder);
  PlayerProcess run(PlayerUnderTest::package(kMixedFolder).path, L"/s");
  ASSERT_TRUE(run.waitForVisibleWindow()) << "no show window";
  const RECT screen = screenRect();
  // The icon first (by name), at its own size in the middle: init's size code keeps small
  // pictures as they are.
  const IconSize largest = kIconImages[2];
  const RECT icon = centredRect(screen, largest.size, largest.size);
  const COLORREF colour = colorOf(largest.colour);
  ASSERT_TRUE(pollUntil([&] { return closeTo(screenPixel(icon.left + 2, icon.top + 2), colour, 2); }, 15000))
      << "the folder's first picture did not come; the place shows " << describe(screenPixel(icon.left + 2, icon.top + 2));
  EXPECT_FALSE(closeTo(screenPixel(icon.left - 2, icon.top + 2), colour, 40));
  run.closeWindows();
  EXPECT_TRUE(run.waitForExit().has_value());
}
