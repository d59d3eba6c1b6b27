#include "trans/shapes.h"

#include <gtest/gtest.h>

#include "region_reveal_fixture.h"
#include "trans/families.h"
#include "trans/region_reveal.h"

using trans::ShapeDrawnStep;
using trans::ShapeStepPieces;
using trans::ShapeTriangles;
using trans::Triangle;

namespace {

constexpr int kBase = 76;  // shape effects are 77-95

Triangle tri(int x1, int y1, int x2, int y2, int x3, int y3) {
  return {{x1, y1}, {x2, y2}, {x3, y3}};
}

int pixelsInFrame(const trans::ShapePieces& step, int w, int h) {
  int count = 0;
  for (const Span& s : trans::UnionSpans(step.pieces, Rect{0, 0, w, h})) count += s.x1 - s.x0;
  return count;
}

TEST(ShapeTriangles, MatchTheVariantTable) {
  struct Case {
    const char* what;
    int effect, w, h, n, i;
    std::vector<Triangle> expected;
  } const cases[] = {
      {"77 legs reach 2W and 2H at i = N", 77, 800, 600, 200, 200, {tri(0, 0, 0, 1200, 1600, 0)}},
      {"83 first quarter ends on the top edge", 83, 119, 95, 32, 8, {tri(0, 0, 59, 47, 119, 0)}},
      // Later quarters also fill the whole quarter before them.
      {"83 second quarter runs down the right edge", 83, 119, 95, 32, 9,
       {tri(119, 0, 59, 47, 119, 12), tri(0, 0, 59, 47, 119, 0)}},
      {"84 last quarter runs left along the top", 84, 119, 95, 32, 25,
       {tri(119, 0, 59, 47, 119 - 15, 0), tri(119, 95, 59, 47, 119, 0)}},
      // Radius H i/N across and W i/N down, vertical coordinates offset by cx.
      {"85 turns one radian per step", 85, 119, 95, 32, 1, {tri(59, 47, 61, 62, 57, 61)}},
      {"88 hand runs along the top edge", 88, 800, 600, 200, 114, {tri(0, 0, 0, 600, 798, 0)}},
      {"88 step 115 draws the upper-left half", 88, 800, 600, 200, 115,
       {tri(0, 0, 0, 600, 800, 0)}},
      {"88 hand then runs down the right edge", 88, 800, 600, 200, 116,
       {tri(800, 0, 0, 600, 800, 12)}},
      {"89 hand runs up the right edge", 89, 800, 600, 200, 50, {tri(800, 600, 0, 600, 800, 250)}},
      {"89 then left along the top", 89, 800, 600, 200, 100, {tri(800, 0, 0, 600, 700, 0)}},
      {"90 hand runs left along the bottom", 90, 800, 600, 200, 100,
       {tri(800, 600, 800, 0, 100, 600)}},
      {"91 then right along the bottom", 91, 800, 600, 200, 100, {tri(0, 600, 800, 0, 100, 600)}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ShapeTriangles(c.effect - kBase, c.w, c.h, c.n, c.i), c.expected) << c.what;
}

TEST(ShapeTriangles, TriangleGridJumpsToNPlusOneAfterHalfTheSteps) {
  // N = 32: k = 16; steps 0..16, then one step drawn as i = 33 that ends the loop.
  for (int i = 0; i <= 16; ++i) EXPECT_EQ(ShapeDrawnStep(87 - kBase, 32, i), i);
  EXPECT_EQ(ShapeDrawnStep(87 - kBase, 32, 17), 33);
  EXPECT_EQ(ShapeDrawnStep(88 - kBase, 32, 17), 17);
  const std::vector<Triangle> last = ShapeTriangles(87 - kBase, 119, 95, 32, 33);
  ASSERT_EQ(last.size(), 50u);
  // Legs ceil(W 33/16/3) x ceil(H 33/16/3) at every point of the 7 x 7 grid.
  EXPECT_EQ(last.back(), tri(119, 95, 119, 95 + 66, 119 + 82, 95));
  EXPECT_EQ(last[9], tri(19, 15, 19, 15 + 66, 19 + 82, 15));
}

// The grid's 50 equal triangles are rasterised once and placed at each corner; the pieces
// cover what the triangles built in place cover.
TEST(ShapeStepPieces, SharesOneShapeAmongEqualTriangles) {
  const trans::ShapePieces step = ShapeStepPieces(87 - kBase, 119, 95, 32, 10);
  EXPECT_EQ(step.shapes.size(), 1u);
  ASSERT_EQ(step.pieces.size(), 50u);
  std::vector<Region> inPlace;
  for (const Triangle& t : ShapeTriangles(87 - kBase, 119, 95, 32, 10))
    inPlace.push_back(trans::TriangleRgn(t.a.x, t.a.y, t.b.x, t.b.y, t.c.x, t.c.y));
  const Rect frame{0, 0, 119, 95};
  EXPECT_EQ(trans::UnionSpans(step.pieces, frame), trans::UnionSpans(inPlace, frame));
}

TEST(ShapeStepPieces, FirstStepIsEmptyAndDiamondOutCoversTheFrameAtTheEnd) {
  for (int effect = 77; effect <= 95; ++effect)
    EXPECT_EQ(pixelsInFrame(ShapeStepPieces(effect - kBase, 119, 95, 32, 0), 119, 95), 0)
        << effect;
  EXPECT_EQ(pixelsInFrame(ShapeStepPieces(93 - kBase, 800, 600, 200, 200), 800, 600), 800 * 600);
  // On an odd frame the centre of the far corner pixel lies on the diamond's edge; the final
  // copy of the engine shows it.
  const trans::ShapePieces odd = ShapeStepPieces(93 - kBase, 119, 95, 32, 32);
  EXPECT_EQ(pixelsInFrame(odd, 119, 95), 119 * 95 - 1);
  for (const trans::PlacedRegion& p : odd.pieces)
    EXPECT_FALSE(p.shape->contains(118 - p.offset.x, 94 - p.offset.y));
}

// Every variant shows the whole work buffer each step, never loses a revealed pixel, shows the
// old picture at step 0 and neither picture half-way.
TEST(DoShapes, RevealsGrowingAreaStepByStep) {
  for (int effect = 77; effect <= 95; ++effect)
    for (auto [w, h, n] : {std::tuple{119, 95, 32}, {800, 600, 200}}) {
      if (w == 800 && effect != 87 && effect != 88 && effect != 93) continue;
      SCOPED_TRACE(testing::Message() << effect << " " << w << "x" << h << " N=" << n);
      RevealTarget target(w, h);
      runReveal(target, trans::DoShapes, effect - kBase, n);
      const int steps = effect == 87 ? (n + 1) / 2 + 2 : n + 1;
      ASSERT_EQ(int(target.revealed.size()), steps);
      EXPECT_TRUE(target.onlyWorkCopies);
      EXPECT_TRUE(target.onlyOldAndNew);
      EXPECT_TRUE(target.neverShrank);
      EXPECT_EQ(target.revealed.front(), 0);
      const int mid = target.revealed[steps / 2];
      EXPECT_GT(mid, 0);
      EXPECT_LT(mid, target.area());
    }
}

// All but the chaos star, whose irregular turns leave the rest to the engine's final copy.
// The clocks also with N = 30, where no step of a quarter ends exactly on the corner.
TEST(DoShapes, SweepsEndShowingTheNewFrame) {
  for (int effect = 77; effect <= 95; ++effect)
    for (int n : {32, 30}) {
      if (effect == 85 || (n == 30 && effect != 83 && effect != 84)) continue;
      RevealTarget target(120, 96);
      runReveal(target, trans::DoShapes, effect - kBase, n);
      EXPECT_EQ(target.revealed.back(), target.area()) << effect << " N=" << n;
    }
}

TEST(DoShapes, SmallFramesAndStepCountsEnd) {
  for (int effect = 0; effect <= 20; ++effect)
    for (auto [w, h] : {std::pair{0, 0}, {1, 1}, {5, 3}, {10, 10}})
      for (int n : {0, 1, 2, 3}) {
        RevealTarget target(w, h);
        runReveal(target, trans::DoShapes, effect, n);
        EXPECT_TRUE(target.onlyOldAndNew && target.neverShrank)
            << effect << " " << w << "x" << h << " N=" << n;
      }
}

}  // namespace
