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
  for (const Region& p : pieces) joined = joined.unite(p);
  EXPECT_EQ(UnionSpans(pieces, frame), spansIn(joined, frame));
}

TEST(UnionSpans, PlacesShapesAtTheirOffsets) {
  const Region shape = Region::ellipse({0, 0, 9, 7});
  const std::vector<trans::PlacedRegion> placed = {{&shape, {-3, -2}}, {&shape, {30, 26}}};
  const Region joined = Region::ellipse({-3, -2, 6, 5}).unite(Region::ellipse({30, 26, 39, 33}));
  const Rect frame{0, 0, 35, 30};
  EXPECT_EQ(UnionSpans(placed, frame), spansIn(joined, frame));
}

TEST(UnionSpans, NothingForNoPiecesOrAnEmptyFrame) {
  EXPECT_TRUE(UnionSpans(std::vector<Region>{}, Rect{0, 0, 10, 10}).empty());
  EXPECT_TRUE(UnionSpans(std::vector<Region>{Region::rectangle({0, 0, 5, 5})}, Rect{}).empty());
}

// The work buffer keeps what earlier steps painted; every step shows it whole.
TEST(RevealRegion, PaintsIntoTheWorkBufferAndShowsItEveryStep) {
  RevealTarget target(20, 10);
  trans::TransitionFlags flags;
  trans::EffectContext ctx(target, flags, patternFrame(20, 10, newPixel), target.screen, 0, 1);
  trans::StartRegionReveal(ctx);
  trans::RevealRegion(ctx, Region::rectangle({0, 0, 5, 10}));
  trans::RevealRegion(ctx, Region());
  trans::RevealRegion(ctx, std::vector<Region>{Region::rectangle({15, 0, 30, 10})});
  EXPECT_EQ(target.revealed, (std::vector<int>{50, 50, 100}));
  EXPECT_TRUE(target.onlyFullWorkCopies);
  EXPECT_TRUE(target.onlyOldAndNew);
  EXPECT_EQ(target.screen.at(16, 3), newPixel(16, 3));
  EXPECT_EQ(target.screen.at(10, 3), oldPixel(10, 3));
}

}  // namespace
