/*
 * Checks the crossfade and fade-to-black pair (effects 115 and 116, as the traces name them) and
 * the four fade unfolds (117 to 120) by running them in StepScreens, which keeps the screen after
 * each step, together with the bandRamp ramps. Frames are plain colours or plainFrame and
 * patternFrame pairs, so a middle step can be told apart from both pictures. The cases derive step
 * counts from N, trace levels step by step, check the band's shape and direction, and check that
 * tiny frames and step counts still end on the new frame.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "step_screens.h"
#include "trans/families.h"
#include "trans/fold_fade.h"

using trans::FrameSource;
using trans::RampKind;

namespace {

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// Channel extraction from 0xAARRGGBB pixels, the layout kBlack and kWhite are written in.
int red(uint32_t p) { return (p >> 16) & 0xFF; }
int green(uint32_t p) { return (p >> 8) & 0xFF; }
int blue(uint32_t p) { return p & 0xFF; }
// Largest colour channel over the whole frame, so 0 means fully black.
int brightest(const Bitmap32& b) {
  int m = 0;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x)
      m = std::max({m, red(b.at(x, y)), green(b.at(x, y)), blue(b.at(x, y))});
  return m;
}

// Wrap a sub-effect number into the callable that StepScreens::run takes.
auto fades(int effect) {
  return [effect](trans::EffectContext& ctx) { trans::DoFades(ctx, effect); };
}
auto fadeUnfolds(int effect) {
  return [effect](trans::EffectContext& ctx) { trans::DoFadeUnfolds(ctx, effect); };
}

}  // namespace

// --- Crossfade and fade to black ------------------------------------------------------------

TEST(DoFades, StepCountIs254DivTheIncrement) {
  // d = 765 div N, 1 when that is 0; the level climbs by d while it stays below 255.
  const std::pair<int, int> cases[] = {{200, 84}, {800, 254}, {766, 254}, {255, 84},
                                       {4, 1},    {3, 0},     {1, 0},     {0, 0}};
  // N = 200 gives d = 3 and levels 3, 6, ..., 252, so 84 steps; N = 800 gives d = 0, raised to 1,
  // and levels 1 to 254; N = 4 gives d = 191 and one step; N = 3 gives d = 255, which never stays
  // below 255, so no step is drawn.
  for (int effect : {1, 2})
    for (auto [n, expected] : cases) {
      SCOPED_TRACE(testing::Message() << "effect " << 114 + effect << " N=" << n);
      StepScreens run(plainFrame(6, 4), patternFrame(6, 4), n);
      run.run(fades(effect));
      EXPECT_EQ(run.steps(), expected);
      ASSERT_EQ(run.target.copies.size(), size_t(expected));
      for (const RecordingTarget::Copy& c : run.target.copies) {
        EXPECT_EQ(c.source, FrameSource::Work);
        EXPECT_EQ(c.dst, (Rect{0, 0, 6, 4}));
      }
    }
}

TEST(DoFades, CrossfadeBrightensStepByStep) {
  // Black to white with N = 200: step k shows level 3k of 255.
  StepScreens run(Bitmap32(4, 4, kBlack), Bitmap32(4, 4, kWhite), 200);
  run.run(fades(1));
  ASSERT_EQ(run.steps(), 84);
  // Level 3k of 255 from black to white shows red 3k, within 1 for rounding.
  for (int k = 1; k <= 84; ++k) EXPECT_NEAR(red(run.afterStep(k).at(2, 2)), 3 * k, 1) << k;
  EXPECT_NE(run.afterStep(42), Bitmap32(4, 4, kBlack));
  EXPECT_NE(run.afterStep(42), Bitmap32(4, 4, kWhite));
}

TEST(DoFades, CrossfadeWithFourStepsShowsOneBlendAt191) {
  StepScreens run(Bitmap32(4, 4, kBlack), Bitmap32(4, 4, kWhite), 4);
  // d = 191 and the next level 382 passes 255, so the only step blends at 191.
  run.run(fades(1));
  ASSERT_EQ(run.steps(), 1);
  EXPECT_NEAR(green(run.afterStep(1).at(0, 0)), 191, 1);
}

TEST(DoFades, FadeToBlackDipsThroughBlack) {
  const uint32_t oldColor = 0xFFC08040u, newColor = 0xFF40A0E0u;
  StepScreens run(Bitmap32(4, 4, oldColor), Bitmap32(4, 4, newColor), 800);  // d = 1
  run.run(fades(2));
  ASSERT_EQ(run.steps(), 254);
  // With d = 1 the middle step 127 is fully black.
  EXPECT_EQ(brightest(run.afterStep(127)), 0);
  // Darkening old picture, then the new one rising from black.
  for (int k = 2; k < 127; ++k)
    EXPECT_LE(red(run.afterStep(k).at(1, 1)), red(run.afterStep(k - 1).at(1, 1))) << k;
  for (int k = 129; k <= 254; ++k)
    EXPECT_GE(blue(run.afterStep(k).at(1, 1)), blue(run.afterStep(k - 1).at(1, 1))) << k;
  // Step 63 is expected to show the old colour at 129/255, and step 254 the new one at 254/255.
  EXPECT_NEAR(red(run.afterStep(63).at(0, 0)), 0xC0 * 129 / 255, 1);
  EXPECT_NEAR(blue(run.afterStep(254).at(0, 0)), 0xE0 * 254 / 255, 1);
}

TEST(DoFades, FadeToBlackMiddleStepIsDarkWithTypicalSteps) {
  StepScreens run(patternFrame(8, 6), Bitmap32(8, 6, kWhite), 200);
  run.run(fades(2));
  ASSERT_EQ(run.steps(), 84);
  EXPECT_LE(brightest(run.afterStep(42)), 3);  // v = 126: the old picture at alpha 3
  EXPECT_LE(brightest(run.afterStep(43)), 4);  // v = 129: the new picture at alpha 4
}

TEST(DoFades, StopLeavesAfterTheCurrentStep) {
  StepScreens run(plainFrame(4, 4), patternFrame(4, 4), 200);
  run.target.currentStep = [&] {
    // The step hook raises stop once the index reaches 10, and no further step starts after it.
    if (run.ctx.stepIndex() == 10) run.flags.stop = true;
    return run.ctx.stepIndex();
  };
  trans::DoFades(run.ctx, 1);
  EXPECT_EQ(run.ctx.stepIndex(), 10);
}

// --- Band ramp and blend --------------------------------------------------------------------

TEST(BandRamp, FallsFromOpaqueToClearAcrossTheBand) {
  const std::vector<uint8_t> left = trans::bandRamp(RampKind::OpaqueLeft, 80);
  ASSERT_EQ(left.size(), 80u);
  EXPECT_EQ(left.front(), 255);
  EXPECT_EQ(left.back(), 0);
  EXPECT_EQ(left[40], 126);  // ceil(39 * 255 / 79)
  for (size_t i = 1; i < left.size(); ++i) EXPECT_LT(left[i], left[i - 1]) << i;

  // Each far-side kind is its near-side kind reversed: OpaqueRight mirrors OpaqueLeft,
  // OpaqueBottom mirrors OpaqueTop.
  for (auto [opaqueEnd, clearStart] : {std::pair{RampKind::OpaqueRight, RampKind::OpaqueLeft},
                                       std::pair{RampKind::OpaqueBottom, RampKind::OpaqueTop}}) {
    std::vector<uint8_t> mirrored = trans::bandRamp(opaqueEnd, 80);
    std::reverse(mirrored.begin(), mirrored.end());
    EXPECT_EQ(mirrored, trans::bandRamp(clearStart, 80));
  }
}

TEST(BandRamp, BandsUnderTwoPixelsAreOpaque) {
  // A 1-pixel band is a single opaque value; a 0-pixel band is empty.
  EXPECT_EQ(trans::bandRamp(RampKind::OpaqueLeft, 1), std::vector<uint8_t>{255});
  EXPECT_EQ(trans::bandRamp(RampKind::OpaqueBottom, 1), std::vector<uint8_t>{255});
  EXPECT_TRUE(trans::bandRamp(RampKind::OpaqueTop, 0).empty());
}

// --- Fade unfolds ---------------------------------------------------------------------------

TEST(DoFadeUnfolds, BandOfEffect117RampsFromNewToOld) {
  // 800 wide, N = 200: after step 100 the strip has uncovered [0, 400) and the 80-pixel band
  // covers [400, 480).
  StepScreens run(Bitmap32(800, 3, kBlack), Bitmap32(800, 3, kWhite), 200);
  run.run(fadeUnfolds(1));
  ASSERT_EQ(run.steps(), 200);
  const Bitmap32& screen = run.afterStep(100);
  // The uncovered strip shows the white new frame, the band falls from 255 at x = 400 to 0 at x =
  // 479, and the black old frame remains beyond it.
  for (int x = 0; x < 400; ++x) ASSERT_EQ(screen.at(x, 1), kWhite) << x;
  EXPECT_EQ(red(screen.at(400, 1)), 255);
  EXPECT_EQ(red(screen.at(479, 1)), 0);
  for (int x = 401; x < 480; ++x) EXPECT_LT(red(screen.at(x, 1)), red(screen.at(x - 1, 1))) << x;
  for (int x = 480; x < 800; ++x) ASSERT_EQ(screen.at(x, 1), kBlack) << x;
}

// Every variant, every step: along the direction of travel the screen runs from the new
// picture (white) through the band into the old one (black) without a rise or a hard edge,
// also while the band leaves the frame ahead of the strip.
TEST(DoFadeUnfolds, EveryStepFadesSmoothlyFromNewToOld) {
  struct Case {
    int effect;
    bool vertical, fromFarEdge;
  };
  const Case cases[] = {{1, false, false}, {2, false, true}, {3, true, false}, {4, true, true}};
  for (int length : {800, 803})
    for (int n : {200, 64})
      for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "effect " << 116 + c.effect << " L=" << length << " N=" << n);
        const int w = c.vertical ? 3 : length, h = c.vertical ? length : 3;
        StepScreens run(Bitmap32(w, h, kBlack), Bitmap32(w, h, kWhite), n);
        run.run(fadeUnfolds(c.effect));
        // Variants that start at the far edge take one step more than N.
        EXPECT_EQ(run.steps(), c.fromFarEdge ? n + 1 : n);
        // The band is ceil(L/10) wide, 80 pixels for 800 and 81 for 803, so the allowed drop
        // between neighbours is ceil(255 / (band - 1)) + 1: ceil(255/79) + 1 = 5 and ceil(255/80)
        // + 1 = 5.
        const int maxJump = (255 + (length + 9) / 10 - 2) / ((length + 9) / 10 - 1) + 1;
        for (int k = 1; k <= run.steps(); ++k) {
          const Bitmap32& s = run.afterStep(k);
          // at(i) counts from the edge the strip starts at, so every variant must fall from white
          // into black as i grows.
          auto at = [&](int i) {
            const int pos = c.fromFarEdge ? length - 1 - i : i;
            return red(c.vertical ? s.at(1, pos) : s.at(pos, 1));
          };
          for (int i = 1; i < length; ++i) {
            ASSERT_LE(at(i), at(i - 1)) << "step " << k << " at " << i;
            ASSERT_LE(at(i - 1) - at(i), maxJump) << "step " << k << " at " << i;
          }
        }
        EXPECT_EQ(run.last(), Bitmap32(w, h, kWhite));
      }
}

TEST(DoFadeUnfolds, StripAndBandCopiesComeFromNewAndWork) {
  // With N = 10 on 100 pixels, every copy is unscaled and comes from the new frame or the work
  // buffer, and a middle step matches neither picture.
  StepScreens run(plainFrame(100, 20), patternFrame(100, 20), 10);
  run.run(fadeUnfolds(1));
  ASSERT_EQ(run.steps(), 10);
  for (const RecordingTarget::Copy& c : run.target.copies) {
    EXPECT_TRUE(c.source == FrameSource::New || c.source == FrameSource::Work);
    EXPECT_EQ(c.src, c.dst);
  }
  EXPECT_NE(run.afterStep(5), plainFrame(100, 20));
  EXPECT_NE(run.afterStep(5), patternFrame(100, 20));
}

TEST(DoFadeUnfolds, TinyFramesAndFewStepsEndOnTheNewFrame) {
  const std::pair<int, int> sizes[] = {{1, 1}, {5, 3}, {10, 10}};
  for (auto [w, h] : sizes)
    for (int n : {1, 2, 3, 0})
      for (int effect = 1; effect <= 4; ++effect) {
        SCOPED_TRACE(testing::Message() << w << "x" << h << " N=" << n << " effect " << effect);
        StepScreens run(plainFrame(w, h), patternFrame(w, h), n);
        run.run(fadeUnfolds(effect));
        EXPECT_EQ(run.last(), patternFrame(w, h));
      }
}
