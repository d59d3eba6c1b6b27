#include <gtest/gtest.h>

#include <vector>

#include "effect_run.h"
#include "trans/slide_pieces.h"

using effect_run::EffectRun;
using trans::FrameSource;

namespace {

struct Copy {
  FrameSource source;
  Rect src, dst;
};

std::vector<Copy> copiesOfStep(const EffectRun& run, int step) {
  std::vector<Copy> result;
  for (const auto& c : run.target.copies)
    if (c.step == step) result.push_back({c.source, c.src, c.dst});
  return result;
}

void expectCopies(const std::vector<Copy>& actual, const std::vector<Copy>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(actual[i].source, expected[i].source);
    EXPECT_EQ(actual[i].src, expected[i].src);
    EXPECT_EQ(actual[i].dst, expected[i].dst);
  }
}

// Effects 1-8 on 800 x 600 with N = 200: the first step shows a 4 x 3 corner or edge of the
// frame, and the N-th shows the whole frame in place.
TEST(DoSlides, WholeFrameSlidesEnterFromTheirSideAndRestInPlace) {
  const Rect frame{0, 0, 800, 600};
  struct Row {
    int effect;
    Rect firstSrc, firstDst;
  } rows[] = {
      {1, {796, 597, 800, 600}, {0, 0, 4, 3}},     {2, {0, 597, 4, 600}, {796, 0, 800, 3}},
      {3, {0, 0, 4, 3}, {796, 597, 800, 600}},     {4, {796, 0, 800, 3}, {0, 597, 4, 600}},
      {5, {796, 0, 800, 600}, {0, 0, 4, 600}},     {6, {0, 0, 4, 600}, {796, 0, 800, 600}},
      {7, {0, 0, 800, 3}, {0, 597, 800, 600}},     {8, {0, 597, 800, 600}, {0, 0, 800, 3}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.effect);
    EffectRun run(800, 600, 200);
    run.family(trans::DoSlides, row.effect);
    EXPECT_EQ(run.ctx.stepIndex(), 200);
    expectCopies(copiesOfStep(run, 1), {{FrameSource::New, row.firstSrc, row.firstDst}});
    expectCopies(copiesOfStep(run, 200), {{FrameSource::New, frame, frame}});
    EXPECT_TRUE(run.target.screen == run.ctx.newFrame());
  }
}

// The old halves slide out while the strips of the new frame open from the middle; the strip
// that goes left has one step more.
TEST(DoSlides, DoorOpenSlidesTheOldFrameOut) {
  EffectRun run(800, 600, 200);
  run.family(trans::DoSlides, 10);
  expectCopies(copiesOfStep(run, 1), {
                                         {FrameSource::Old, {0, 0, 400, 600}, {0, 0, 400, 600}},
                                         {FrameSource::Old, {400, 0, 800, 600}, {400, 0, 800, 600}},
                                         {FrameSource::New, {399, 0, 401, 600}, {399, 0, 401, 600}},
                                         {FrameSource::New, {399, 0, 401, 600}, {399, 0, 401, 600}},
                                     });
  expectCopies(copiesOfStep(run, 2), {
                                         {FrameSource::Old, {2, 0, 400, 600}, {0, 0, 398, 600}},
                                         {FrameSource::Old, {400, 0, 798, 600}, {402, 0, 800, 600}},
                                         {FrameSource::New, {401, 0, 403, 600}, {401, 0, 403, 600}},
                                         {FrameSource::New, {397, 0, 399, 600}, {397, 0, 399, 600}},
                                     });
  // Pieces that have ended copy their last rectangle again; only the left strip moves on.
  // The old halves started round(W / 2N) out and keep that sliver at the edges: the final
  // copy of the engine replaces it.
  EXPECT_EQ(run.ctx.stepIndex(), 201);
  const std::vector<Copy> last = copiesOfStep(run, 201);
  ASSERT_EQ(last.size(), 4u);
  EXPECT_EQ(last[0].dst, (Rect{0, 0, 2, 600}));
  EXPECT_EQ(last[1].dst, (Rect{798, 0, 800, 600}));
  EXPECT_EQ(last[3].dst, (Rect{0, 0, 1, 600}));
}

// Later pieces of 14, 16, 19 and 20 take N div 4 more steps per rank; with N < 4 all take N.
TEST(DoSlides, RankedPiecesTakeTheirOwnNumberOfSteps) {
  struct Row {
    int effect, steps, expectedSteps;
  } rows[] = {
      {14, 200, 650}, {16, 200, 650}, {19, 200, 650}, {20, 200, 650}, {14, 3, 3},
      {16, 3, 3},     {19, 2, 2},     {20, 1, 1},     {13, 3, 3},     {21, 200, 200},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "effect " << row.effect << ", N = " << row.steps);
    EffectRun run(119, 95, row.steps);
    run.family(trans::DoSlides, row.effect);
    EXPECT_EQ(run.ctx.stepIndex(), row.expectedSteps);
  }
}

// A piece draws nothing until its offset enters its window, so a ranked piece stays off
// screen for its first steps.
TEST(DoSlides, FallingColumnsAppearOnlyOnceTheyEnterTheirWindow) {
  const trans::SlidePieces pieces = trans::MakeSlidePieces(14, 800, 600, 200);
  ASSERT_EQ(pieces.slides.size(), 10u);
  const trans::SlideSpec& tenth = pieces.slides[9];
  EXPECT_EQ(tenth.window, (Rect{720, 0, 800, 600}));
  EXPECT_EQ(tenth.y, -1950);  // round(0.75 * 600 * 9 - 10 * 600)
  EXPECT_EQ(tenth.steps, 650);

  EffectRun run(800, 600, 200);
  run.family(trans::DoSlides, 14);
  int firstStep = 0;
  for (const auto& c : run.target.copies)
    if (c.dst.left == 720 && !c.dst.isEmpty()) {
      firstStep = c.step;
      break;
    }
  // Offset -1950 + 3 s reaches -600 (the window's height) at s = 450.
  EXPECT_EQ(firstStep, 451);
}

// Effect 19 splits each band at a staircase; the right part for a = 10 has an empty window
// and never shows a pixel; effect 20's lower windows start one row above the split.
TEST(DoSlides, StaircaseWindows) {
  const trans::SlidePieces sides = trans::MakeSlidePieces(19, 800, 600, 200);
  ASSERT_EQ(sides.slides.size(), 20u);
  EXPECT_EQ(sides.slides[0].window, (Rect{0, 0, 800, 60}));
  EXPECT_EQ(sides.slides[1].window, (Rect{0, 60, 720, 120}));
  EXPECT_EQ(sides.slides[10].window, (Rect{80, 540, 800, 600}));
  EXPECT_EQ(sides.slides[19].window, (Rect{800, 0, 800, 60}));

  const trans::SlidePieces columns = trans::MakeSlidePieces(20, 800, 600, 200);
  EXPECT_EQ(columns.slides[10].window, (Rect{720, 59, 800, 600}));

  EffectRun run(800, 600, 200);
  run.family(trans::DoSlides, 19);
  for (const auto& c : run.target.copies) {
    if (c.dst.top == 0 && c.dst.left >= 800) {
      EXPECT_TRUE(c.dst.isEmpty());
    }
  }
}

// A piece never stretches: every slide copy has equal source and destination sizes and lies
// inside the frame.
TEST(DoSlides, CopiesAreUnstretchedAndInsideTheFrame) {
  for (const auto& [w, h, n] : {std::tuple{800, 600, 200}, std::tuple{119, 95, 32}})
    for (int effect = 1; effect <= 22; ++effect) {
      SCOPED_TRACE(testing::Message() << "effect " << effect << " on " << w << "x" << h);
      EffectRun run(w, h, n);
      run.family(trans::DoSlides, effect);
      for (const auto& c : run.target.copies) {
        EXPECT_EQ(c.src.width(), c.dst.width());
        EXPECT_EQ(c.src.height(), c.dst.height());
        EXPECT_EQ(intersection(c.dst, run.ctx.frameRect()), c.dst.isEmpty() ? Rect{} : c.dst);
      }
    }
}

// Cutting effect 13 short stops all ten columns in the same step.
TEST(DoSlides, SkipStopsEveryColumnAtOnce) {
  EffectRun run(800, 600, 200);
  run.target.onCopy = [&](const RecordingTarget::Copy& c) {
    if (c.step == 5) run.flags.skip = true;
  };
  run.family(trans::DoSlides, 13);
  EXPECT_EQ(run.ctx.stepIndex(), 5);
  EXPECT_EQ(copiesOfStep(run, 5).size(), 10u);
}

}  // namespace
