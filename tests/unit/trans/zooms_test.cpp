/*
 * Tests the zoom transitions at two levels: makeZooms and TZoom on their own, and DoZooms driven
 * through StepScreens on a recording target. A variant number picks a set of TZoom slots, and each
 * slot's Step advances it and returns false once its steps are used up; dstRect and srcRect then
 * give its final rectangles. The DoZooms tests check the copies the target recorded (source
 * buffer, rectangles, step number) and the screens kept after each step. One test replaces the
 * target's step callback so that it raises the skip flag partway through the run.
 */
#include "trans/zoom.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "step_screens.h"
#include "trans/families.h"

using trans::FrameSource;
using trans::makeZooms;

namespace {

// One checked slot of one variant: zoom indexes into makeZooms' result, first is dstRect after the
// first Step, and last and source are dstRect and srcRect after Step has returned false.
struct ZoomCase {
  const char* name;
  int variant, width, height, steps;
  size_t zoom;  // slot
  Rect first, last, source;
};

// Rectangles of the first and the last step, and the constant source, of chosen zooms.
const ZoomCase kZoomCases[] = {
    {"103 zoom in", 1, 800, 600, 200, 0, {398, 298, 402, 302}, {0, 0, 800, 600}, {0, 0, 800, 600}},
    {"104 from up left", 2, 800, 600, 200, 0, {0, 0, 4, 3}, {0, 0, 800, 600}, {0, 0, 800, 600}},
    {"107 from bottom right", 5, 800, 600, 200, 0, {796, 597, 800, 600}, {0, 0, 800, 600},
     {0, 0, 800, 600}},
    {"110 from right", 8, 800, 600, 200, 0, {796, 0, 800, 600}, {0, 0, 800, 600},
     {0, 0, 800, 600}},
    {"112 door, left half", 10, 800, 600, 200, 0, {0, 0, 2, 600}, {0, 0, 400, 600},
     {0, 0, 400, 600}},
    {"112 door, right half", 10, 800, 600, 200, 1, {798, 0, 800, 600}, {400, 0, 800, 600},
     {400, 0, 800, 600}},
    {"113 door, bottom half", 11, 800, 600, 200, 1, {0, 598, 800, 600}, {0, 300, 800, 600},
     {0, 300, 800, 600}},
    {"114 top left quarter", 12, 800, 600, 200, 0, {199, 149, 201, 151}, {0, 0, 400, 300},
     {0, 0, 400, 300}},
    {"114 top right quarter", 12, 800, 600, 200, 1, {599, 149, 601, 151}, {400, 0, 800, 300},
     {400, 0, 800, 300}},
    {"114 bottom left quarter", 12, 800, 600, 200, 2, {199, 449, 201, 451}, {0, 300, 400, 600},
     {0, 300, 400, 600}},
    {"114 bottom right quarter", 12, 800, 600, 200, 3, {599, 449, 601, 451},
     {400, 300, 800, 600}, {400, 300, 800, 600}},
    // Odd width: the right quarters' source starts at W div 2 and is one pixel wider.
    {"114 odd width, top right", 12, 801, 600, 200, 1, {599, 149, 601, 151}, {400, 0, 800, 300},
     {400, 0, 801, 300}},
    {"114 odd width, top left", 12, 801, 600, 200, 0, {199, 149, 201, 151}, {0, 0, 400, 300},
     {0, 0, 400, 300}},
};

}  // namespace

// Step is counted as it runs. The first call must return true, and taken counts every true return.
// The test expects taken + 1 == steps, so a slot gives steps - 1 true calls. For variant 1 on 800
// x 600 with 200 steps, the first rectangle is 4 x 4 centred on (400, 300) and the last is the
// whole frame.
TEST(TZoom, FirstAndLastRectanglesOfTheVariants) {
  for (const ZoomCase& c : kZoomCases) {
    SCOPED_TRACE(c.name);
    std::vector<trans::TZoom> zooms = makeZooms(c.variant, c.width, c.height, c.steps);
    ASSERT_GT(zooms.size(), c.zoom);
    trans::TZoom& zoom = zooms[c.zoom];
    EXPECT_TRUE(zoom.Step());
    EXPECT_EQ(zoom.dstRect(), c.first);
    int taken = 1;
    while (zoom.Step()) ++taken;
    EXPECT_EQ(taken + 1, c.steps);
    EXPECT_EQ(zoom.dstRect(), c.last);
    EXPECT_EQ(zoom.srcRect(), c.source);
    // A finished slot stays finished: Step keeps returning false.
    EXPECT_FALSE(zoom.Step());
  }
}

TEST(TZoom, SlotCountsAndUnknownVariants) {
  // Variants outside 1..12 give no slots. The door variants 10 and 11 give two halves and 12 gives
  // four quarters, which matches the slot indexes used in kZoomCases.
  const std::pair<int, size_t> counts[] = {{0, 0}, {1, 1}, {9, 1}, {10, 2}, {11, 2}, {12, 4}, {13, 0}};
  for (auto [variant, count] : counts)
    EXPECT_EQ(makeZooms(variant, 80, 60, 16).size(), count) << "variant " << variant;
}

TEST(TZoom, StepCountBelowOneCountsAsOne) {
  // Step counts of 0 and -5 act as one step: the first Step already returns false, and the
  // rectangle is the whole 80 x 60 frame.
  for (int n : {0, -5}) {
    std::vector<trans::TZoom> zooms = makeZooms(1, 80, 60, n);
    EXPECT_FALSE(zooms[0].Step());
    EXPECT_EQ(zooms[0].dstRect(), (Rect{0, 0, 80, 60}));
  }
}

// Every variant: one work-buffer copy per zoom and step inside the frame, a middle step that
// is neither picture, and (sizes that divide evenly) a last step showing the new frame unscaled.
TEST(DoZooms, EveryVariantGrowsIntoTheNewFrame) {
  const int W = 80, H = 60, N = 16;
  // The two frames differ in every pixel, so any pixel that was left uncovered or scaled wrongly
  // shows in the comparisons.
  const Bitmap32 oldFrame = plainFrame(W, H), newFrame = patternFrame(W, H);
  for (int variant = 1; variant <= 12; ++variant) {
    SCOPED_TRACE(variant);
    // Each variant needs a fresh StepScreens, because the recorded copies and the kept screens
    // only ever grow.
    StepScreens run(oldFrame, newFrame, N);
    run.run([&](trans::EffectContext& ctx) { trans::DoZooms(ctx, variant); });
    ASSERT_EQ(run.steps(), N);
    const size_t slots = makeZooms(variant, W, H, N).size();
    // Each slot copies once per step, so variant 12's four quarters record 4 x 16 = 64 copies.
    EXPECT_EQ(run.target.copies.size(), slots * N);
    for (const RecordingTarget::Copy& c : run.target.copies) {
      EXPECT_EQ(c.source, FrameSource::Work);
      // A copy does not scale. It takes a rectangle of the work buffer equal to its destination,
      // so any scaling has already been done in the work buffer.
      EXPECT_EQ(c.src, c.dst);
      EXPECT_EQ(intersection(c.dst, {0, 0, W, H}), c.dst);
    }
    EXPECT_NE(run.afterStep(N / 2), oldFrame);
    EXPECT_NE(run.afterStep(N / 2), newFrame);
    // StepScreens leaves out the engine's final copy, so this equality is what the family's own
    // last step drew.
    EXPECT_EQ(run.last(), newFrame);
  }
}

TEST(DoZooms, MiddleStepShowsTheWholePictureScaledDown) {
  // Effect 103 at step N/2: the centre rectangle holds the new frame at half size, the rest
  // still shows the old one.
  const int W = 80, H = 60, N = 16;
  // The new frame is blue with its left half painted red, so the left and right parts of the
  // half-size picture can be told apart.
  Bitmap32 newFrame(W, H, 0xFF0000FFu);
  fillRect(newFrame, {0, 0, W / 2, H}, 0xFFFF0000u);  // left half red, right half blue
  StepScreens run(plainFrame(W, H), newFrame, N);
  run.run([](trans::EffectContext& ctx) { trans::DoZooms(ctx, 1); });
  // At step 8 of 16 the rectangle is half of 80 x 60, which is 40 x 30, centred at (20, 15)..(60,
  // 45) with an exclusive right and bottom edge.
  const Bitmap32& mid = run.afterStep(N / 2);  // rectangle (20, 15, 60, 45)
  // x 19 lies just left of the rectangle and x 60 is its exclusive right edge, so both still show
  // the old plain colour.
  EXPECT_EQ(mid.at(19, 30), 0xFF102030u);
  EXPECT_EQ(mid.at(60, 30), 0xFF102030u);
  // (21, 16) falls in the red left half of the scaled picture and (58, 44) in its blue right half.
  EXPECT_EQ(mid.at(21, 16), 0xFFFF0000u);
  EXPECT_EQ(mid.at(58, 44), 0xFF0000FFu);
}

TEST(DoZooms, NarrowFrameSkipsEmptyRectangles) {
  // Effect 108 with W < N: the first steps have zero width and copy nothing.
  const int W = 10, H = 8, N = 32;
  StepScreens run(plainFrame(W, H), patternFrame(W, H), N);
  run.run([](trans::EffectContext& ctx) { trans::DoZooms(ctx, 6); });
  EXPECT_EQ(run.steps(), N);
  ASSERT_FALSE(run.target.copies.empty());
  // The first copy comes after step 1 and no copy has an empty destination, so the zero-width
  // steps are skipped rather than recorded.
  EXPECT_GT(run.target.copies.front().step, 1);
  for (const RecordingTarget::Copy& c : run.target.copies) EXPECT_FALSE(c.dst.isEmpty());
}

TEST(DoZooms, TinyFramesAndFewStepsStayInsideTheFrame) {
  // Frames go down to 1 x 1 with one to three steps. A destination stays unchanged by intersection
  // with the frame only when it lies inside the frame.
  const std::pair<int, int> sizes[] = {{1, 1}, {3, 2}, {7, 5}, {10, 10}};
  for (auto [w, h] : sizes)
    for (int n : {1, 2, 3})
      for (int variant = 1; variant <= 12; ++variant) {
        SCOPED_TRACE(testing::Message() << w << "x" << h << " N=" << n << " variant " << variant);
        StepScreens run(plainFrame(w, h), patternFrame(w, h), n);
        run.run([&](trans::EffectContext& ctx) { trans::DoZooms(ctx, variant); });
        EXPECT_EQ(run.steps(), n);
        for (const RecordingTarget::Copy& c : run.target.copies)
          EXPECT_EQ(intersection(c.dst, {0, 0, w, h}), c.dst);
      }
}

TEST(DoZooms, SkipEndsTheLoopAfterTheCurrentStep) {
  const int W = 40, H = 30, N = 16;
  StepScreens run(plainFrame(W, H), patternFrame(W, H), N);
  // This callback replaces the one StepScreens installed, so no screens are kept here. It raises
  // skip while step 5 is being reported.
  run.target.currentStep = [&] {
    if (run.ctx.stepIndex() == 5) run.flags.skip = true;
    return run.ctx.stepIndex();
  };
  // DoZooms is called directly, since only the copies and the step index are checked.
  trans::DoZooms(run.ctx, 12);
  // The loop ends at step 5 instead of running all 16, and that step's copies are still recorded.
  EXPECT_EQ(run.ctx.stepIndex(), 5);
  ASSERT_FALSE(run.target.copies.empty());
  EXPECT_EQ(run.target.copies.back().step, 5);
  EXPECT_EQ(std::count_if(run.target.copies.begin(), run.target.copies.end(),
                          [](const RecordingTarget::Copy& c) { return c.step == 5; }),
            4);  // the step that saw the skip still shows all four quarters
}
