#include "trans/random_patterns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "region_reveal_fixture.h"
#include "trans/families.h"

using trans::PatternPieceBounds;
using trans::RandomPatternPlan;

namespace {

constexpr int kBase = 95;  // random pattern effects are 96-100

TEST(RandomPatternPlan, CutsTheFrameAsTheVariantSays) {
  struct Case {
    int effect, w, h, n;
    int divisions, entries, perStep;
  } const cases[] = {
      {96, 800, 600, 200, 200, 200, 1},
      {97, 119, 95, 200, 119, 119, 1},
      {98, 800, 600, 200, 150, 151 * 151, 148},
      {99, 800, 600, 200, 75, 76 * 76, 72},
      {100, 800, 600, 4, 10, 121, 1},
      {98, 119, 95, 3, 3, 16, 1},      // d div 4 = 0: one piece per step
      {98, 40, 3, 32, 1, 4, 1},        // H div 4 = 0: one division, never a division by 0
      {99, 40, 7, 32, 1, 4, 1},
      {96, 40, 0, 32, 1, 1, 1},
  };
  for (const Case& c : cases) {
    const trans::PatternPlan p = RandomPatternPlan(c.effect - kBase, c.w, c.h, c.n);
    EXPECT_EQ(p.divisions, c.divisions) << c.effect << " " << c.w << "x" << c.h;
    EXPECT_EQ(p.entries, c.entries) << c.effect << " " << c.w << "x" << c.h;
    EXPECT_EQ(p.perStep, c.perStep) << c.effect << " " << c.w << "x" << c.h;
  }
}

TEST(PatternPieceBounds, LinesCellsAndEllipsesOnTheGrid) {
  EXPECT_EQ(PatternPieceBounds(96 - kBase, 800, 600, 200, 7), (Rect{0, 21, 800, 24}));
  EXPECT_EQ(PatternPieceBounds(97 - kBase, 119, 95, 32, 31), (Rect{115, 0, 119, 95}));
  // Cell (f, g) = (2, 1) of a 10-division grid sits at index 11 g + f.
  EXPECT_EQ(PatternPieceBounds(98 - kBase, 800, 600, 10, 13), (Rect{160, 60, 240, 120}));
  // Ellipses are twice the cell, centred on the cell corner; index 0 reaches out of the frame.
  EXPECT_EQ(PatternPieceBounds(100 - kBase, 800, 600, 10, 0), (Rect{-80, -60, 80, 60}));
  EXPECT_EQ(PatternPieceBounds(100 - kBase, 800, 600, 10, 120), (Rect{720, 540, 880, 660}));
}

TEST(ShuffledEntries, IsAPermutationReplayedBySeed) {
  Random a(7), b(7);
  const std::vector<int> first = trans::ShuffledEntries(500, a);
  EXPECT_EQ(first, trans::ShuffledEntries(500, b));
  std::vector<int> sorted = first;
  std::sort(sorted.begin(), sorted.end());
  std::vector<int> expected(500);
  std::iota(expected.begin(), expected.end(), 0);
  EXPECT_EQ(sorted, expected);
  EXPECT_NE(first, expected);
}

TEST(DoRandomPatterns, HorizontalLinesRevealOneThreePixelLinePerStep) {
  RevealTarget target(800, 600);
  runReveal(target, trans::DoRandomPatterns, 96 - kBase, 200);
  ASSERT_EQ(target.revealed.size(), 200u);
  for (size_t k = 0; k < target.revealed.size(); ++k)
    EXPECT_EQ(target.revealed[k], int(k + 1) * 3 * 800) << "step " << k;
  EXPECT_TRUE(target.onlyOldAndNew);
  EXPECT_TRUE(target.neverShrank);
}

// Every variant grows the revealed area step by step, shows the whole work buffer each step
// and, when the step limit does not cut it short, leaves no pixel of the old picture.
TEST(DoRandomPatterns, RevealsGrowingAreaUntilTheNewFrame) {
  struct Case {
    int effect, w, h, n;
    int steps;
    bool complete;
  } const cases[] = {
      {96, 119, 95, 32, 32, true},   {97, 119, 95, 32, 32, true},
      {98, 119, 95, 32, 29, true},   // 576 cells, 20 per step
      {99, 119, 95, 32, 18, true},   // 144 ellipses, 8 per step
      {100, 119, 95, 32, 121, true},
      {98, 800, 600, 200, 155, true},  // 22801 cells, 148 per step
      {99, 801, 599, 200, 79, true},   // 74 divisions: 5625 ellipses, 72 per step
      {100, 119, 95, 4, 64, false},    // N cubed = 64 steps end before 121 ellipses
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.effect << " " << c.w << "x" << c.h << " N=" << c.n);
    RevealTarget target(c.w, c.h);
    runReveal(target, trans::DoRandomPatterns, c.effect - kBase, c.n, 12345);
    ASSERT_EQ(int(target.revealed.size()), c.steps);
    EXPECT_TRUE(target.onlyWorkCopies);
    EXPECT_TRUE(target.onlyOldAndNew);
    EXPECT_TRUE(target.neverShrank);
    const int mid = target.revealed[c.steps / 2];
    EXPECT_GT(mid, 0);
    EXPECT_LT(mid, target.area());
    EXPECT_EQ(target.revealed.back() == target.area(), c.complete);
  }
}

TEST(DoRandomPatterns, SmallFramesAndStepCountsEnd) {
  for (int effect = 0; effect <= 6; ++effect)
    for (auto [w, h] : {std::pair{0, 0}, {1, 1}, {5, 3}, {10, 10}})
      for (int n : {0, 1, 2, 3}) {
        RevealTarget target(w, h);
        runReveal(target, trans::DoRandomPatterns, effect, n);
        EXPECT_TRUE(target.onlyOldAndNew && target.neverShrank)
            << effect << " " << w << "x" << h << " N=" << n;
      }
}

}  // namespace
