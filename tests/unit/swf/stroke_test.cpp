#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "canvas_fixture.h"
#include "swf/swf_stroke.h"

namespace {

using namespace swf_test;
using Cap = swf::LineStyle::Cap;
using Join = swf::LineStyle::Join;

swf::LineStyle lineStyle(int widthTwips, Cap cap = Cap::Round, Join join = Join::Round, double miterLimit = 3) {
  swf::LineStyle style;
  style.width = static_cast<uint16_t>(widthTwips);
  style.color = {255, 255, 255, 255};
  style.startCap = style.endCap = cap;
  style.join = join;
  style.miterLimit = miterLimit;
  return style;
}

swf::Shape stroked(std::vector<swf::Edge> edges, const swf::LineStyle& style) {
  swf::Shape shape;
  shape.lines.push_back(style);
  shape.strokePaths.push_back({0, std::move(edges)});
  return shape;
}

// The open polyline through the points, in twips.
std::vector<swf::Edge> path(const std::vector<std::pair<int, int>>& points) {
  std::vector<swf::Edge> edges;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    edges.push_back(line(points[i].first, points[i].second, points[i + 1].first, points[i + 1].second));
  }
  return edges;
}

// A 4-pixel line from x = 4 to 20 on y = 10: caps add nothing, half a square each end, or a
// half disc each end.
TEST(Stroke, CapsEndTheLineAsTheirStyleSays) {
  const auto edges = path({{80, 200}, {400, 200}});
  const Bitmap32 none = render(stroked(edges, lineStyle(80, Cap::None)), 32, 20);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 32; ++x) ASSERT_EQ(red(none.at(x, y)), x >= 4 && x < 20 && y >= 8 && y < 12 ? 255 : 0) << x << "," << y;
  }
  struct Case { Cap cap; double area; };
  const Case cases[] = {{Cap::None, 64}, {Cap::Square, 64 + 16}, {Cap::Round, 64 + 4 * std::numbers::pi}};
  for (const Case& c : cases) {
    EXPECT_NEAR(coveredArea(render(stroked(edges, lineStyle(80, c.cap)), 32, 20)), c.area, 0.1) << int(c.cap);
  }
}

// A right-angled corner of a 4-pixel line: the outer 2 x 2 corner square is filled whole by a
// miter, half by a bevel, a quarter disc by a round join. A sharp corner past the miter limit
// is bevelled.
TEST(Stroke, JoinsFillTheCornerAsTheirStyleSays) {
  const auto corner = path({{80, 80}, {400, 80}, {400, 400}});
  const double legs = 64 + 64 - 4;
  struct Case { Join join; double area; };
  const Case cases[] = {{Join::Miter, legs + 4}, {Join::Bevel, legs + 2}, {Join::Round, legs + std::numbers::pi}};
  for (const Case& c : cases) {
    EXPECT_NEAR(coveredArea(render(stroked(corner, lineStyle(80, Cap::None, c.join)), 32, 32)), c.area, 0.1)
        << int(c.join);
  }
  // The same corner turning the other way.
  EXPECT_NEAR(coveredArea(render(stroked(path({{400, 400}, {400, 80}, {80, 80}}), lineStyle(80, Cap::None, Join::Miter)), 32, 32)),
              legs + 4, 0.1);
  const auto sharp = path({{80, 300}, {600, 340}, {80, 380}});  // about 9 degrees
  const double bevel = coveredArea(render(stroked(sharp, lineStyle(40, Cap::None, Join::Bevel)), 64, 32));
  const double limited = coveredArea(render(stroked(sharp, lineStyle(40, Cap::None, Join::Miter, 3)), 64, 32));
  const double unlimited = coveredArea(render(stroked(sharp, lineStyle(40, Cap::None, Join::Miter, 100)), 64, 32));
  EXPECT_NEAR(limited, bevel, 0.01);
  EXPECT_GT(unlimited, bevel + 5);  // the spike, about 12 pixels long
}

// A closed outline is joined where it closes, with no caps: a mitered square ring is exactly
// the outer square less the inner one, whatever the caps say.
TEST(Stroke, ClosedOutlineHasNoCaps) {
  const auto square = path({{200, 200}, {400, 200}, {400, 400}, {200, 400}, {200, 200}});
  for (const Cap cap : {Cap::None, Cap::Round, Cap::Square}) {
    EXPECT_NEAR(coveredArea(render(stroked(square, lineStyle(40, cap, Join::Miter)), 32, 32)), 12 * 12 - 8 * 8, 0.05)
        << int(cap);
  }
  const std::vector<swf::Polyline> lines = swf::strokePolylines(square, twipsToPixels());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].closed);
  EXPECT_EQ(lines[0].points.size(), 4u);
  // Edges that do not meet make separate lines.
  EXPECT_EQ(swf::strokePolylines(path({{0, 0}, {100, 0}}), twipsToPixels()).size() +
                swf::strokePolylines({line(0, 0, 100, 0), line(200, 0, 300, 0)}, twipsToPixels()).size(),
            3u);
}

// Lines of one path that cross, retrace each other or end on a dot add up: every crossing is
// covered once, whichever way each line runs.
TEST(Stroke, OverlappingLinesOfAPathCoverTheirUnion) {
  std::vector<swf::Edge> cross = path({{40, 40}, {360, 360}});
  for (const swf::Edge& e : path({{360, 40}, {40, 360}})) cross.push_back(e);
  cross.push_back(line(100, 100, 100, 100));  // a dot on one line
  for (const swf::Edge& e : path({{200, 40}, {200, 360}, {200, 100}})) cross.push_back(e);  // there and back
  const Bitmap32 picture = render(stroked(cross, lineStyle(60, Cap::Square, Join::Miter)), 20, 20);
  for (const auto& [x, y] : {std::pair{10, 10}, std::pair{5, 5}, std::pair{4, 4}, std::pair{15, 4}, std::pair{10, 3}, std::pair{10, 16}}) {
    EXPECT_EQ(red(picture.at(x, y)), 255) << x << "," << y;
  }
  EXPECT_EQ(red(picture.at(3, 10)), 0);
}

// Widths scale with the shape; a hairline (width 0) and anything thinner than a pixel stay one
// pixel wide at any scale.
TEST(Stroke, WidthScalesButNeverDropsBelowOnePixel) {
  const auto level = path({{0, 210}, {400, 210}});  // y = 10.5 pixels at scale 1
  struct Case { int width; double scale; double rows; };
  const Case cases[] = {{0, 1, 1}, {0, 5, 1}, {5, 1, 1}, {40, 1, 2}, {40, 2, 4}};
  for (const Case& c : cases) {
    const swf::Matrix toPixels = twipsToPixels(c.scale, 0, 10.5 - 10.5 * c.scale);
    const Bitmap32 picture = render(stroked(level, lineStyle(c.width, Cap::None)), 24, 24, toPixels);
    double column = 0;
    for (int y = 0; y < 24; ++y) column += red(picture.at(1, y)) / 255.0;
    EXPECT_NEAR(column, c.rows, 0.01) << c.width << " twips at scale " << c.scale;
  }
}

// A line painted with a fill style: here a gradient along it.
TEST(Stroke, LineCanBePaintedWithAFill) {
  swf::LineStyle style = lineStyle(80, Cap::None);
  style.hasFill = true;
  style.fill.kind = swf::FillStyle::Kind::Linear;
  style.fill.gradient.stops = {{0, {255, 0, 0, 255}}, {255, {0, 0, 255, 255}}};
  style.fill.matrix = {640.0 / 32768, 0, 0, 640.0 / 32768, 320, 0};  // across x = 0..32 pixels
  const Bitmap32 picture = render(stroked(path({{0, 200}, {640, 200}}), style), 32, 20);
  EXPECT_GT(red(picture.at(1, 10)), 240);
  EXPECT_GT(blue(picture.at(30, 10)), 240);
  EXPECT_EQ(picture.at(16, 2), kBlack);
}

}  // namespace
