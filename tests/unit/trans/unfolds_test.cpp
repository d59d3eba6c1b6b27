#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

#include "effect_run.h"
#include "trans/unfold_strips.h"

using effect_run::EffectRun;

namespace {

std::vector<Rect> unfoldRects(int subEffect, int w, int h, int steps) {
  EffectRun run(w, h, steps);
  run.family(trans::DoUnfolds, subEffect);
  return run.dstRects();
}

TEST(DoUnfolds, UnfoldFromLeftWithFourStepsReachesTheRightEdge) {
  // 801 / 4 = 200.25: strips of 201 pixels, rounded half to even.
  EXPECT_EQ(unfoldRects(1, 801, 600, 4),
            (std::vector<Rect>{{0, 0, 201, 600}, {200, 0, 401, 600}, {400, 0, 602, 600}, {601, 0, 801, 600}}));
}

TEST(DoUnfolds, UnfoldFromRightEndsWithAnEmptyColumn) {
  EXPECT_EQ(unfoldRects(2, 800, 600, 4),
            (std::vector<Rect>{{600, 0, 800, 600}, {400, 0, 600, 600}, {200, 0, 400, 600},
                               {0, 0, 200, 600}, {0, 0, 0, 600}}));
}

TEST(DoUnfolds, StripCountsAndStepCounts) {
  struct Row {
    int subEffect, steps, strips, totalSteps;
  } rows[] = {
      {1, 200, 1, 200},  {2, 200, 1, 201},   {5, 200, 2, 200},   {11, 200, 4, 202},
      {12, 200, 4, 201}, {13, 200, 10, 201}, {14, 200, 10, 1100}, {16, 200, 10, 1100},
      {14, 1, 10, 1},    {16, 1, 10, 1},     {19, 200, 20, 470},  {20, 32, 20, 75},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "sub-effect " << row.subEffect << ", N = " << row.steps);
    EXPECT_EQ(trans::UnfoldStrips(row.subEffect, 800, 600, row.steps).size(), size_t(row.strips));
    EffectRun run(800, 600, row.steps);
    run.family(trans::DoUnfolds, row.subEffect);
    EXPECT_EQ(run.ctx.stepIndex(), row.totalSteps);
    // Every strip copies in every step, an empty rectangle too.
    EXPECT_EQ(run.target.copies.size(), size_t(row.strips * row.totalSteps));
  }
}

// Effect 41: the right-coming strip a = 1 works below the frame and never draws; the bottom
// band is still uncovered, from the left by its own strip and from the right by a = 2.
TEST(DoUnfolds, ColumnsHorizontallyLeaveNoGapInTheBottomBand) {
  EffectRun run(800, 600, 200);
  run.family(trans::DoUnfolds, 19);
  for (size_t i = 10; i < run.target.copies.size(); i += 20) ASSERT_TRUE(run.target.copies[i].dst.isEmpty());
  for (int y = 540; y < 600; ++y)
    for (int x = 0; x < 800; ++x) ASSERT_EQ(run.target.screen.at(x, y), run.ctx.newFrame().at(x, y)) << x << "," << y;
}

// The strips' paths alone (no final copy) uncover the whole frame, except where the strips
// leave a rounding residue for the final copy: on 119 x 95 the row strips of 27-30 end
// overhanging both sides, which counts as outside the frame, and 33's blocks miss a few pixels.
TEST(DoUnfolds, StripsUncoverTheWholeFrame) {
  const std::set<int> residue119 = {5, 6, 7, 8, 11};
  for (const auto& [w, h, n] : {std::tuple{800, 600, 200}, std::tuple{119, 95, 32}})
    for (int sub = 1; sub <= 20; ++sub) {
      SCOPED_TRACE(testing::Message() << "effect " << sub + 22 << " on " << w << "x" << h);
      EffectRun run(w, h, n);
      run.family(trans::DoUnfolds, sub);
      const bool residue = w == 119 && residue119.count(sub);
      EXPECT_EQ(run.target.screen == run.ctx.newFrame(), !residue);
    }
}

}  // namespace
