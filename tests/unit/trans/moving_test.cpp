/*
 * Checks that TSlide and TFold place their rectangles correctly as Step is called repeatedly; each
 * test reads the rectangles after a Step call, and Step's result tells whether more steps remain.
 */
#include "trans/moving.h"

#include <gtest/gtest.h>

using trans::TFold;
using trans::TSlide;

TEST(TSlide, SlideFromLeftRestsInPlaceAfterNSteps) {
  const int W = 800, H = 600, N = 200;
  TSlide slide(-W, 0, N, double(W) / N, 0, {0, 0, W, H});
  int steps = 0;
  while (slide.Step()) ++steps;
  // The loop counts only the calls returning true, so N-1 trues plus the final false make N calls
  // in all.
  EXPECT_EQ(steps + 1, N);
  EXPECT_EQ(slide.dstRect(), (Rect{0, 0, W, H}));
  EXPECT_EQ(slide.srcRect(), (Rect{0, 0, W, H}));
}

TEST(TSlide, FirstStepShowsTheRightEdgeOfThePictureAtTheLeft) {
  TSlide slide(-800, 0, 200, 4.0, 0, {0, 0, 800, 600});
  slide.Step();
  // After one 4 px step the offset is -796, so only the picture's last 4 columns show, at the
  // window's left edge.
  EXPECT_EQ(slide.dstRect(), (Rect{0, 0, 4, 600}));
  EXPECT_EQ(slide.srcRect(), (Rect{796, 0, 800, 600}));
}

TEST(TSlide, OffsetBeyondTheWindowDrawsNothing) {
  TSlide slide(0, -2000, 10, 0, 10, {0, 0, 80, 60});
  slide.Step();
  EXPECT_EQ(slide.dstRect(), Rect{});
  EXPECT_EQ(slide.srcRect(), Rect{});
}

TEST(TFold, UnfoldFromLeftWithFourStepsCoversTheFrame) {
  const int W = 801, H = 600, N = 4;
  // Rounding up gives w1 = ceil(801 / 4) = 201, so the strips still reach the right edge despite
  // the odd width.
  const int w1 = (W + N - 1) / N;
  TFold fold(0, 0, w1, H, N, double(W) / N, 0, W, H);
  std::vector<Rect> rects;
  for (int i = 0; i < N; ++i) {
    fold.Step();
    rects.push_back(fold.drawRect());
  }
  EXPECT_EQ(rects.front(), (Rect{0, 0, w1, H}));
  EXPECT_GE(rects.back().right, W);
  EXPECT_FALSE(fold.Step());
}

TEST(TFold, StripFromTheRightEndsClampedToAnEmptyColumn) {
  const int W = 800, H = 600, N = 4;
  // The strip has negative width and starts at the right edge, moving -200 per step for N + 1
  // steps.
  TFold fold(W, 0, -(W / N), H, N + 1, -double(W) / N, 0, W, H);
  Rect last;
  while (fold.stepsLeft() > 0) {
    fold.Step();
    last = fold.rect();
  }
  EXPECT_EQ(last, (Rect{0, 0, 0, H}));
}
