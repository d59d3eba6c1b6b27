#include "trans/ellipses.h"

#include <gtest/gtest.h>

#include <optional>

#include "region_reveal_fixture.h"
#include "trans/families.h"

using trans::EllipseShape;
using trans::EllipsesDone;
using trans::EllipseStepShape;

namespace {

constexpr int kBase = 70;  // ellipse effects are 71-76

struct ShapeCase {
  const char* what;
  int effect, w, h, n, i;
  std::optional<EllipseShape> expected;
};

TEST(EllipseStepShape, MatchesTheVariantTable) {
  const ShapeCase cases[] = {
      {"71 first step has no shape", 71, 800, 600, 200, 0, std::nullopt},
      {"71 grows by ceil(W/N) x ceil(H/N)", 71, 800, 600, 200, 10,
       EllipseShape{360, 270, 440, 330, 800, 600}},
      {"72 starts at s = round(2N/3)", 72, 119, 95, 32, 0,
       EllipseShape{59 - 21 * 4, 47 - 21 * 3, 59 + 21 * 4, 47 + 21 * 3, 119, 95, true}},
      {"72 last step has s = -1", 72, 119, 95, 32, 22,
       EllipseShape{59 + 4, 47 + 3, 59 - 4, 47 - 3, 119, 95, true}},
      {"73 phase 1 up to i sw = W", 73, 800, 600, 200, 200,
       EllipseShape{-800, 0, 800, 601, 800, 600}},
      {"73 phase 2 sharpens the corners", 73, 800, 600, 200, 201,
       EllipseShape{-800, 0, 800, 601, 800 - 21 * 8, 600 - 21 * 6}},
      {"73 is a plain rectangle from 1.4 N", 73, 800, 600, 200, 280,
       EllipseShape{-800, 0, 800, 601, 0, 0}},
      {"74 phase 1 from the right", 74, 800, 600, 200, 50,
       EllipseShape{600, 0, 1000, 601, 800, 600}},
      {"74 phase 2", 74, 800, 600, 200, 201, EllipseShape{0, 0, 1600, 601, 632, 474}},
      {"75 measures H + 1 with its own step", 75, 800, 600, 200, 100,
       EllipseShape{0, -400, 801, 400, 800, 601}},
      // Before 0.9 N the corner ellipse is larger than the frame (GDI clamps it to the shape).
      {"75 phase 2 from i sv > H + 1", 75, 800, 600, 200, 151,
       EllipseShape{0, -601, 801, 601, 800 + 29 * 8, 601 + 174}},
      // 119 x 95, N = 32: sw = 4, sh = 3; i sw passes W at i = 30, i sh passes H only at 32.
      {"76 phase 1 grows by sh", 76, 119, 95, 32, 29, EllipseShape{0, 8, 120, 182, 119, 95}},
      {"76 phase 2 from i sw > W", 76, 119, 95, 32, 30, EllipseShape{0, 0, 120, 190, 110, 87}},
      // 800 x 95, N = 32: sw = 25, sh = 3; i sh passes H at 32, i sw passes W only at 33.
      {"76 stays in phase 1 while i sw <= W", 76, 800, 95, 32, 32,
       EllipseShape{0, 0, 801, 191, 800, 95}},
      {"unknown sub-effect", 77, 800, 600, 200, 5, std::nullopt},
  };
  for (const ShapeCase& c : cases)
    EXPECT_EQ(EllipseStepShape(c.effect - kBase, c.w, c.h, c.n, c.i), c.expected) << c.what;
}

TEST(EllipsesDone, EndsAfterTwoThirdsOrOneAndAHalfOfN) {
  EXPECT_FALSE(EllipsesDone(71 - kBase, 32, 21));
  EXPECT_TRUE(EllipsesDone(71 - kBase, 32, 22));
  EXPECT_FALSE(EllipsesDone(72 - kBase, 30, 20));  // 2N/3 = 20 exactly
  EXPECT_TRUE(EllipsesDone(72 - kBase, 30, 21));
  EXPECT_FALSE(EllipsesDone(73 - kBase, 200, 300));
  EXPECT_TRUE(EllipsesDone(73 - kBase, 200, 301));
}

TEST(EllipseStepShape, ShrinkingShapeEndsWithSZeroOrMinusOne) {
  for (int n : {3, 4, 5, 32, 200}) {
    int last = 0;
    while (!EllipsesDone(72 - kBase, n, last)) ++last;
    const EllipseShape s = *EllipseStepShape(72 - kBase, 800, 600, n, last);
    const int sw = (800 + n - 1) / n;
    EXPECT_TRUE(s.x1 == 400 || s.x1 == 400 + sw) << "N = " << n;
  }
}

struct RunCase {
  int effect, w, h, n;
  int steps;
};

// Every step shows the whole work buffer; the revealed area only grows; nothing is revealed
// before the first shape; a middle step is neither picture; the last step shows the new one.
TEST(DoEllipses, RevealsGrowingAreaUntilTheNewFrame) {
  const RunCase cases[] = {
      {71, 119, 95, 32, 23}, {72, 119, 95, 32, 23}, {73, 119, 95, 32, 50},
      {74, 119, 95, 32, 50}, {75, 119, 95, 32, 50}, {76, 119, 95, 32, 50},
      {71, 800, 600, 200, 135}, {72, 800, 600, 200, 135}, {73, 800, 600, 200, 302},
      {76, 801, 599, 200, 302},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.effect << " " << c.w << "x" << c.h << " N=" << c.n);
    RevealTarget target(c.w, c.h);
    runReveal(target, trans::DoEllipses, c.effect - kBase, c.n);
    ASSERT_EQ(int(target.revealed.size()), c.steps);
    EXPECT_TRUE(target.onlyWorkCopies);
    EXPECT_TRUE(target.onlyOldAndNew);
    EXPECT_TRUE(target.neverShrank);
    if (c.effect != 72) {
      EXPECT_EQ(target.revealed.front(), 0);
    }
    const int mid = target.revealed[c.steps / 2];
    EXPECT_GT(mid, 0);
    EXPECT_LT(mid, target.area());
    EXPECT_EQ(target.revealed.back(), target.area());
  }
}

TEST(DoEllipses, StopsAtOnceWhenSkipped) {
  RevealTarget target(40, 30);
  trans::TransitionFlags flags;
  flags.steps = 32;
  flags.skip = true;
  trans::EffectContext ctx(target, flags, patternFrame(40, 30, newPixel), target.screen, 0, 1);
  trans::DoEllipses(ctx, 73 - kBase);
  EXPECT_TRUE(target.copies.empty());
}

// Tiny frames, tiny or zero step counts and unknown variants end without drawing outside.
TEST(DoEllipses, SmallFramesAndStepCountsEnd) {
  for (int effect = 0; effect <= 7; ++effect)
    for (auto [w, h] : {std::pair{0, 0}, {1, 1}, {5, 3}, {10, 10}})
      for (int n : {0, 1, 2, 3}) {
        RevealTarget target(w, h);
        runReveal(target, trans::DoEllipses, effect, n);
        EXPECT_TRUE(target.onlyOldAndNew && target.neverShrank)
            << effect << " " << w << "x" << h << " N=" << n;
      }
}

}  // namespace
