/*
 * Tests the span helpers and RegionReveal. UnionSpans is checked against joining the same regions
 * one by one with unite and then cutting the result to the frame. This covers both plain regions
 * and one shape placed at several offsets. RegionReveal is driven step by step on a RevealTarget,
 * whose counters and flags follow how much of the new picture the screen shows, while onCopy
 * records each destination rectangle. The other span helpers are checked on small hand-built
 * lists, each span read as {row, x0, x1}.
 */
#include "trans/region_reveal.h"

#include <gtest/gtest.h>

#include "region_reveal_fixture.h"

using trans::UnionSpans;

namespace {

// The spans of `region` cut to `frame`, for comparing with the joined pieces.
std::vector<Span> spansIn(const Region& region, const Rect& frame) {
  return region.intersect(frame).spans();
}

TEST(UnionSpans, JoinsPiecesLikeRegionUnionCutToTheFrame) {
  const Rect frame{0, 0, 40, 30};
  const std::vector<Region> pieces = {
      Region::rectangle({5, 5, 15, 10}),
      Region::rectangle({15, 7, 20, 12}),       // touches the first on rows 7-9
      Region::ellipse({10, 0, 30, 20}),         // overlaps both
      Region::rectangle({-10, 25, 50, 40}),     // reaches out of the frame
      Region::rectangle({100, 100, 120, 120}),  // wholly outside
      Region::polygon({{0, 0}, {0, 30}, {12, 0}}),
      Region(),
  };
  Region joined;
  // Starts from an empty region and unites every piece in turn, including the empty one and the
  // one wholly outside the frame.
  for (const Region& p : pieces) joined = joined.unite(p);
  EXPECT_EQ(UnionSpans(pieces, frame), spansIn(joined, frame));
}

TEST(UnionSpans, PlacesShapesAtTheirOffsets) {
  const Region shape = Region::ellipse({0, 0, 9, 7});
  const std::vector<trans::PlacedRegion> placed = {{&shape, {-3, -2}}, {&shape, {30, 26}}};
  // Offset {-3, -2} moves the ellipse {0, 0, 9, 7} to {-3, -2, 6, 5}. The second copy at {30, 26}
  // reaches past the 35 x 30 frame and is cut.
  const Region joined = Region::ellipse({-3, -2, 6, 5}).unite(Region::ellipse({30, 26, 39, 33}));
  const Rect frame{0, 0, 35, 30};
  EXPECT_EQ(UnionSpans(placed, frame), spansIn(joined, frame));
}

TEST(UnionSpans, NothingForNoPiecesOrAnEmptyFrame) {
  EXPECT_TRUE(UnionSpans(std::vector<Region>{}, Rect{0, 0, 10, 10}).empty());
  // An empty frame yields no spans even when a piece is given.
  EXPECT_TRUE(UnionSpans(std::vector<Region>{Region::rectangle({0, 0, 5, 5})}, Rect{}).empty());
}

// The work buffer keeps what earlier steps painted; a step shows only what it changed, and the
// screen then holds the work buffer whole.
TEST(RegionReveal, PaintsIntoTheWorkBufferAndShowsWhatChanged) {
  RevealTarget target(20, 10);
  trans::TransitionFlags flags;
  trans::EffectContext ctx(target, flags, patternFrame(20, 10, newPixel), target.screen, 0, 1);
  trans::RegionReveal reveal(ctx);
  std::vector<Rect> shown;
  target.onCopy = [&](const RecordingTarget::Copy& c) { shown.push_back(c.dst); };
  auto step = [&](auto&& region) {
    reveal.step(region);
    // After every step the screen must equal the whole work buffer.
    EXPECT_TRUE(target.screen == ctx.work());
  };
  step(Region::rectangle({0, 0, 5, 10}));
  step(Region::rectangle({0, 0, 8, 10}));  // grows: only the new columns
  step(Region());
  step(std::vector<Region>{Region::rectangle({15, 0, 30, 10}), Region::rectangle({0, 2, 8, 4})});
  step(Region::rectangle({2, 2, 4, 4}));  // inside what was painted before: nothing to show
  // 5 x 10 = 50, then 8 x 10 = 80, unchanged for the empty step, then the 15..30 rectangle cut to
  // 20 adds 5 x 10 for 130.
  EXPECT_EQ(target.revealed, (std::vector<int>{50, 80, 80, 130, 130}));
  // Steps that change nothing still copy, with an empty destination.
  EXPECT_EQ(shown, (std::vector<Rect>{{0, 0, 5, 10}, {5, 0, 8, 10}, {}, {15, 0, 20, 10}, {}}));
  EXPECT_TRUE(target.onlyWorkCopies);
  EXPECT_TRUE(target.onlyOldAndNew);
  EXPECT_TRUE(target.neverShrank);
}

TEST(SpansOutside, CutsAwayWhatThePreviousSpansCover) {
  struct Case {
    const char* what;
    std::vector<Span> current, previous, outside;
  };
  const Case cases[] = {
      {"nothing before", {{0, 2, 6}, {1, 0, 3}}, {}, {{0, 2, 6}, {1, 0, 3}}},
      {"the same spans", {{0, 2, 6}, {1, 0, 3}}, {{0, 2, 6}, {1, 0, 3}}, {}},
      {"grown on both sides", {{3, 0, 10}}, {{3, 4, 6}}, {{3, 0, 4}, {3, 6, 10}}},
      {"a hole cut by two", {{3, 0, 10}}, {{3, 1, 2}, {3, 4, 6}}, {{3, 0, 1}, {3, 2, 4}, {3, 6, 10}}},
      {"a cover reaching over two spans", {{3, 0, 4}, {3, 6, 9}}, {{3, 2, 7}}, {{3, 0, 2}, {3, 7, 9}}},
      {"other rows only", {{2, 0, 5}}, {{1, 0, 5}, {3, 0, 5}}, {{2, 0, 5}}},
      {"shrunk", {{4, 3, 5}}, {{4, 0, 9}}, {}},
      {"touching, not covering", {{5, 0, 4}}, {{5, 4, 8}}, {{5, 0, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(trans::SpansOutside(c.current, c.previous), c.outside);
  }
  // Spans on one row that touch or overlap are merged: {1, 0, 3} and {1, 3, 5} become {1, 0, 5}.
  EXPECT_EQ(trans::UniteSpans({{1, 0, 3}, {2, 5, 7}, {4, 0, 2}}, {{1, 3, 5}, {2, 0, 4}, {2, 6, 9}}),
            (std::vector<Span>{{1, 0, 5}, {2, 0, 4}, {2, 5, 9}, {4, 0, 2}}));
  // Row 7 gives bottom 8, and the smallest x0 of 1 gives the left edge.
  EXPECT_EQ(trans::SpanBounds({{2, 5, 9}, {3, 1, 4}, {7, 6, 8}}), (Rect{1, 2, 9, 8}));
  EXPECT_TRUE(trans::SpanBounds({}).isEmpty());
}

}  // namespace
