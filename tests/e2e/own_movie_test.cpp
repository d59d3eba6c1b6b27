// Flash items without any movie control (no registered class, none in the package): our own
// player plays them in the display panel. The package (e2e_movie_packages.h) holds a picture, a
// movie ffmpeg's SWF muxer wrote, our vector movie plain and packed, and a damaged movie.
#include <gtest/gtest.h>

#include <string>

#include "colours.h"
#include "e2e_movie_packages.h"
#include "fixtures/swf_test_movies.h"
#include "player_process.h"
#include "screen_capture.h"
#include "settings_key.h"
#include "windows_probe.h"

using namespace e2e::movies;
namespace vm = fixtures::vector_movie;

namespace {

bool packageBuilt(const char* name) {
  return GetFileAttributesW(PlayerUnderTest::package(name).path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A movie centred at its own size (size code 2) stands in a panel one pixel larger each way.
RECT panelOf(int width, int height) {
  const RECT s = screenRect();
  const LONG left = s.right / 2 - (width + 1) / 2, top = s.bottom / 2 - (height + 1) / 2;
  return {left, top, left + width + 1, top + height + 1};
}

// A point of the vector movie's stage on the screen (the stage fills its panel, 1/400 larger).
POINT onStage(const RECT& panel, int x, int y) {
  const double scale = static_cast<double>(panel.right - panel.left) / vm::kWidth;
  return {panel.left + static_cast<LONG>(x * scale), panel.top + static_cast<LONG>(y * scale)};
}

COLORREF stagePixel(const RECT& panel, int x, int y) {
  const POINT p = onStage(panel, x, y);
  return screenPixel(p.x, p.y);
}

COLORREF rgbOf(fixtures::SwfColor c) { return RGB(c.r, c.g, c.b); }

// The vector movie's still parts: background, line, and the gradient's dark and light ends.
void expectVectorFrame(const RECT& panel, const char* which) {
  SCOPED_TRACE(which);
  EXPECT_TRUE(closeTo(stagePixel(panel, 200, 120), rgbOf(vm::kBackground), 2)) << describe(stagePixel(panel, 200, 120));
  EXPECT_TRUE(closeTo(stagePixel(panel, 200, vm::kLineY), rgbOf(vm::kLine), 2)) << describe(stagePixel(panel, 200, vm::kLineY));
  const COLORREF dark = stagePixel(panel, vm::kGradLeft + 10, 230), light = stagePixel(panel, vm::kGradRight - 10, 230);
  EXPECT_LT(GetRValue(dark), 30) << describe(dark);
  EXPECT_GT(GetRValue(light), 225) << describe(light);
  EXPECT_EQ(GetRValue(light), GetBValue(light)) << describe(light);  // grey: the gradient's own colours
}

// The vector movie's start: its rectangle over x = 60, where it stands only in its first second.
bool vectorMovieStarted(const RECT& panel) {
  return closeTo(stagePixel(panel, 60, vm::kRectTop + vm::kRectHeight / 2), rgbOf(vm::kRectangle), 2);
}

// Then the rectangle moves right: over x = 200 and no longer at 60.
void expectRectangleMoves(const RECT& panel, const char* which) {
  SCOPED_TRACE(which);
  const COLORREF red = rgbOf(vm::kRectangle);
  const int y = vm::kRectTop + vm::kRectHeight / 2;
  EXPECT_TRUE(pollUntil(
      [&] { return closeTo(stagePixel(panel, 200, y), red, 2) && !closeTo(stagePixel(panel, 60, y), red, 2); }, 3000))
      << "the rectangle did not move";
}

}  // namespace

TEST(OwnMoviePlayer, PlaysFfmpegAndVectorMoviesInOrderAndTheShowGoesOnPastADamagedOne) {
  if (!packageBuilt(kOwnMoviePackage)) GTEST_SKIP() << "no movie package (ffmpeg could not make its movie)";
  SettingsKey key(kOwnMovieTitle);
  PlayerProcess run(PlayerUnderTest::package(kOwnMoviePackage).path, L"/s");
  ASSERT_TRUE(run.waitForVisibleWindow()) << "no show window";
  const RECT screen = screenRect();
  const POINT centre{screen.right / 2, screen.bottom / 2};
  const COLORREF picture = colorOf(kPicture);
  ASSERT_TRUE(pollUntil([&] { return screenPixel(centre.x, centre.y) == picture; })) << "the picture did not come";

  // ffmpeg's movie: red, green and blue in order, inside its own rectangle.
  const RECT ffmpeg = panelOf(kFfmpegWidth, kFfmpegHeight);
  DWORD blueSeen = 0;
  for (size_t i = 0; i < kFfmpegColours.size(); ++i) {
    const COLORREF want = colorOf(kFfmpegColours[i]);
    ASSERT_TRUE(pollUntil([&] { return closeTo(screenPixel(centre.x, centre.y), want, 40); }, i == 0 ? 8000 : 2500))
        << "colour " << i << " of ffmpeg's movie did not show; the screen shows " << describe(screenPixel(centre.x, centre.y));
    EXPECT_TRUE(closeTo(screenPixel(ffmpeg.left + 4, ffmpeg.top + 4), want, 40)) << describe(screenPixel(ffmpeg.left + 4, ffmpeg.top + 4));
    EXPECT_TRUE(closeTo(screenPixel(ffmpeg.right - 5, ffmpeg.bottom - 5), want, 40));
    EXPECT_EQ(screenPixel(ffmpeg.left - 3, centre.y), RGB(0, 0, 0)) << "the movie spilled out of its rectangle";
    if (i == 2) blueSeen = GetTickCount();
  }

  // Its last frame lasts 1 s; the next item (the vector movie) follows within 2 s of that.
  const RECT vector = panelOf(vm::kWidth, vm::kHeight);
  ASSERT_TRUE(pollUntil([&] { return vectorMovieStarted(vector); }, 5000)) << "the vector movie did not follow";
  EXPECT_LE(GetTickCount() - blueSeen, 3000u + 250u) << "the next item came late after the movie's end";
  expectRectangleMoves(vector, "plain movie");
  expectVectorFrame(vector, "plain movie");

  // The same movie packed ("CWS") comes next and shows the same.
  ASSERT_TRUE(pollUntil([&] { return vectorMovieStarted(vector); }, 5000)) << "the packed movie did not start";
  expectRectangleMoves(vector, "packed movie");
  expectVectorFrame(vector, "packed movie");

  // The damaged movie fails its item; the picture comes again and nothing else showed up.
  EXPECT_TRUE(pollUntil([&] { return screenPixel(centre.x, centre.y) == picture; }, 2000 + 2 * kSeconds * 1000 + 3000))
      << "the show did not go on past the damaged movie";
  EXPECT_EQ(run.visibleWindows().size(), 1u) << "a message showed";
  run.closeWindows();
  EXPECT_TRUE(run.waitForExit().has_value());
}
