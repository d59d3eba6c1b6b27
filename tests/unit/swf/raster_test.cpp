#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "canvas_fixture.h"
#include "swf/swf_raster.h"

namespace {

using namespace swf_test;

// Every pixel of a rectangle placed on twips, against its exact overlap with the pixel: whole
// pixels inside are fully painted, edge pixels carry their share, pixels outside are untouched.
TEST(Raster, RectangleAtTwipPositionsCoversEachPixelByItsShare) {
  struct Case { int left, top, right, bottom; double scale; };
  const Case cases[] = {
      {20, 40, 200, 160, 1},      // on pixel edges
      {33, 47, 219, 131, 1},      // between them
      {33, 47, 219, 131, 2.5},    // scaled before rasterising: still exact
      {-50, -70, 130, 90, 1},     // hanging off the top left
      {250, 150, 500, 400, 1},    // hanging off the bottom right
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << "," << c.top << " scale " << c.scale);
    const Bitmap32 picture = render(filled(rectangle(c.left, c.top, c.right, c.bottom)), 16, 12,
                                    twipsToPixels(c.scale));
    const double k = c.scale / 20;
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) {
        const double share = overlap(x, y, c.left * k, c.top * k, c.right * k, c.bottom * k);
        ASSERT_NEAR(red(picture.at(x, y)), share * 255, 1.0) << x << "," << y;
        ASSERT_EQ(alpha(picture.at(x, y)), 255);
      }
    }
  }
}

// Non-zero winding: outlines that wind the same way add up to their union, an inner outline
// that winds the other way cuts a hole.
TEST(Raster, NonZeroWindingJoinsAndCutsOutlines) {
  swf::Shape same = filled(rectangle(0, 0, 200, 200));
  for (const swf::Edge& e : rectangle(100, 100, 300, 300)) same.fillPaths[0].edges.push_back(e);
  swf::Shape hole = filled(rectangle(0, 0, 300, 300));
  for (const swf::Edge& e : polygon({{100, 100}, {100, 200}, {200, 200}, {200, 100}})) {
    hole.fillPaths[0].edges.push_back(e);
  }
  const Bitmap32 joined = render(same, 16, 16), cut = render(hole, 16, 16);
  EXPECT_EQ(red(joined.at(7, 7)), 255);   // in both: covered once, not twice or none
  EXPECT_EQ(red(joined.at(12, 12)), 255);
  EXPECT_EQ(red(joined.at(12, 2)), 0);
  EXPECT_EQ(red(cut.at(7, 7)), 0);        // the hole
  EXPECT_EQ(red(cut.at(12, 7)), 255);
  EXPECT_NEAR(coveredArea(cut), 15 * 15 - 5 * 5, 0.01);
}

// The area and length in pixels of a closed outline of lines and curves at `scale`, with the
// curves cut into pieces far finer than any drawing does.
struct Outline { double area, length; };
Outline measure(const std::vector<swf::Edge>& edges, double scale) {
  Outline o{0, 0};
  for (const swf::Edge& e : edges) {
    const int pieces = e.curved ? 4096 : 1;
    double px = e.x0, py = e.y0;
    for (int i = 1; i <= pieces; ++i) {
      const double t = static_cast<double>(i) / pieces, u = 1 - t;
      const double x = e.curved ? u * u * e.x0 + 2 * u * t * e.cx + t * t * e.x1 : e.x1;
      const double y = e.curved ? u * u * e.y0 + 2 * u * t * e.cy + t * t * e.y1 : e.y1;
      o.area += (px * y - x * py) / 2;
      o.length += std::hypot(x - px, y - py);
      px = x;
      py = y;
    }
  }
  const double k = scale / 20;
  return {std::abs(o.area) * k * k, o.length * k};
}

// Shapes whose area is known: curves are flattened within a twentieth of a pixel (so the area
// lost is at most that times the outline's length), rotations and scales are applied to the
// outline, not to a picture of it.
TEST(Raster, CoveredAreaMatchesTheGeometry) {
  const double pi = std::numbers::pi;
  const std::vector<swf::Edge> parabola{curve(0, 0, 100, 320, 200, 0), line(200, 0, 0, 0)};
  // A circle of radius 20 pixels from eight quadratic arcs.
  std::vector<swf::Edge> circle;
  const double r = 400, cx = 500, cy = 500, rc = r / std::cos(pi / 8);
  for (int i = 0; i < 8; ++i) {
    const double a0 = i * pi / 4, a1 = (i + 1) * pi / 4, am = (a0 + a1) / 2;
    circle.push_back(curve(std::lround(cx + r * std::cos(a0)), std::lround(cy + r * std::sin(a0)),
                           std::lround(cx + rc * std::cos(am)), std::lround(cy + rc * std::sin(am)),
                           std::lround(cx + r * std::cos(a1)), std::lround(cy + r * std::sin(a1))));
  }
  struct Case { const char* name; std::vector<swf::Edge> edges; double scale; };
  const Case cases[] = {{"parabola", parabola, 1}, {"parabola x3", parabola, 3}, {"circle", circle, 1},
                        {"circle x0.3", circle, 0.3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outline exact = measure(c.edges, c.scale);
    const double covered = coveredArea(render(filled(c.edges), 64, 64, twipsToPixels(c.scale, 2, 2)));
    EXPECT_LE(covered, exact.area + 0.05);
    EXPECT_GE(covered, exact.area - 0.05 * exact.length - 0.05);
  }
  // A square turned 45 degrees keeps its area exactly.
  const double c45 = std::cos(pi / 4) / 20;
  EXPECT_NEAR(coveredArea(render(filled(rectangle(0, 0, 200, 200)), 32, 32, {c45, c45, -c45, c45, 15, 5})),
              100, 0.05);
  // The circle's pixels away from its outline are wholly in or out.
  const Bitmap32 disc = render(filled(circle), 64, 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const double d = std::hypot(x + 0.5 - 25, y + 0.5 - 25);
      if (d < 19) {
        ASSERT_EQ(red(disc.at(x, y)), 255) << x << "," << y;
      } else if (d > 21) {
        ASSERT_EQ(red(disc.at(x, y)), 0) << x << "," << y;
      }
    }
  }
}

// What no movie should hold, but a damaged one may: the canvas draws what it can and never
// writes outside the target.
TEST(Raster, DamagedInputPaintsNothingOutsideTheTarget) {
  const double inf = std::numeric_limits<double>::infinity();
  const int big = std::numeric_limits<int32_t>::max(), small = std::numeric_limits<int32_t>::min();
  struct Case { const char* name; swf::Shape shape; swf::Matrix toPixels; };
  swf::Shape badStyle = filled(rectangle(0, 0, 100, 100));
  badStyle.fillPaths[0].style = 7;
  const Case cases[] = {
      {"extreme twips", filled(polygon({{small, small}, {big, small}, {big, big}})), twipsToPixels()},
      {"infinite matrix", filled(rectangle(0, 0, 100, 100)), {inf, 0, 0, inf, 0, 0}},
      {"flat matrix", filled(rectangle(0, 0, 100, 100)), {0, 0, 0, 0, 3, 3}},
      {"unknown style", badStyle, twipsToPixels()},
      {"open outline", filled({line(0, 0, 100, 100)}), twipsToPixels()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bitmap32 target(8, 8, kBlack);
    swf::Canvas canvas(target);
    canvas.DrawShape(c.shape, c.toPixels, {}, {});
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) ASSERT_EQ(alpha(target.at(x, y)), 255);
    }
  }
  // An outline of more lines than the rasteriser takes is left out, and leaves nothing behind
  // for the next shape.
  swf::Rasterizer raster;
  raster.reset(8, 8);
  for (size_t i = 0; i <= swf::Rasterizer::kMaxLines; ++i) raster.addLine({0, i % 2 ? 0.0 : 8}, {8, i % 2 ? 8.0 : 0});
  int spans = 0;
  raster.sweep([&](int, int, int, uint8_t) { ++spans; });
  EXPECT_EQ(spans, 0);
  raster.addPolygon({{1, 1}, {3, 1}, {3, 3}, {1, 3}});
  int covered = 0;
  raster.sweep([&](int y, int x, int count, uint8_t coverage) {
    EXPECT_TRUE(y >= 1 && y < 3 && x == 1 && count == 2 && coverage == 255);
    covered += count;
  });
  EXPECT_EQ(covered, 4);

  Bitmap32 empty;
  swf::Canvas canvas(empty);
  canvas.DrawShape(filled(rectangle(0, 0, 100, 100)), twipsToPixels(), {}, {});
  EXPECT_TRUE(empty.empty());
}

}  // namespace
