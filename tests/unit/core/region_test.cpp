/*
 * Unit tests for Region, a shape stored as a list of horizontal spans. Most tests build shapes
 * with the factory functions or the combinators, check the span list with expectCanonical, and
 * compare contains() pixel by pixel over the window that forEachPixel walks. Each shape is
 * compared with a simple model: a boolean formula for rectangles and corners, mirror symmetry and
 * area for ellipses, windingAt for polygons, and the boolean operator applied to the two inputs
 * for combinations. The last tests check that shapes at the int extremes keep a small span list,
 * and that copyRegion writes only pixels inside both the region and the source bitmap.
 */
#include "core/region.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <random>

namespace {

// Spans sorted by row then x, each non-empty, never overlapping or touching within a row.
void expectCanonical(const Region& region) {
  // ASSERT_ failures inside this void helper leave the helper only; the calling test goes on with
  // the failure already recorded.
  const std::vector<Span>& spans = region.spans();
  for (size_t i = 0; i < spans.size(); ++i) {
    ASSERT_LT(spans[i].x0, spans[i].x1) << i;
    if (i == 0) continue;
    const Span& prev = spans[i - 1];
    // The strict < rejects touching spans: [0,5) followed by [5,9) in the same row fails here,
    // because the two must be merged into one span [0,9).
    ASSERT_TRUE(prev.y < spans[i].y || (prev.y == spans[i].y && prev.x1 < spans[i].x0)) << i;
  }
}

// Calls `f` for every pixel of a window that surrounds the small shapes of these tests.
void forEachPixel(const std::function<void(int, int)>& f, int from = -8, int to = 48) {
  // Both bounds are half-open, so the default window covers -8..47 on each axis: 56 x 56 pixels.
  for (int y = from; y < to; ++y) {
    for (int x = from; x < to; ++x) f(x, y);
  }
}

// Draws rows 0..height-1 as '#' for inside and '.' for outside, one newline-ended line per row, so
// a failing comparison prints as a readable image.
std::string picture(const Region& r, int width, int height) {
  std::string s;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) s += r.contains(x, y) ? '#' : '.';
    s += '\n';
  }
  return s;
}

TEST(Region, RectangleExcludesRightAndBottomEdges) {
  // Rect is {left, top, right, bottom} with right and bottom exclusive, so this region is 4 x 2
  // pixels: x 2..5 and y 3..4.
  const Region r = Region::rectangle({2, 3, 6, 5});
  expectCanonical(r);
  forEachPixel([&](int x, int y) {
    EXPECT_EQ(r.contains(x, y), x >= 2 && x < 6 && y >= 3 && y < 5) << x << "," << y;
  });
  EXPECT_EQ(r.bounds(), (Rect{2, 3, 6, 5}));
  // GDI puts the corners of a rectangle region in order.
  EXPECT_EQ(Region::rectangle({6, 5, 2, 3}).spans(), r.spans());
  // Equal left and right (both 4) give zero width, so the region has no pixels even though it is 5
  // rows tall.
  EXPECT_TRUE(Region::rectangle({4, 4, 4, 9}).empty());
}

TEST(Region, RoundRectangleWithoutCornersIsTheRectangle) {
  const Region rect = Region::rectangle({1, 2, 9, 7});
  // A corner ellipse with a zero, one-pixel or negative size on either axis removes nothing, even
  // when the other axis is 6.
  for (int e : {0, 1, -1}) {
    EXPECT_EQ(Region::roundRectangle(1, 2, 9, 7, e, e).spans(), rect.spans()) << e;
    EXPECT_EQ(Region::roundRectangle(1, 2, 9, 7, 6, e).spans(), rect.spans()) << e;
  }
}

TEST(Region, RoundRectangleCutsOnlyItsCorners) {
  // The corner ellipse is 8 x 6, so each corner cut stays inside a box of half that size: 4 x 3
  // pixels.
  const Region r = Region::roundRectangle(0, 0, 20, 12, 8, 6);
  expectCanonical(r);
  EXPECT_EQ(r.bounds(), (Rect{0, 0, 20, 12}));
  // The right and bottom edges are exclusive, so the last pixel column is 19 and the last row is
  // 11.
  for (Point corner : {Point{0, 0}, Point{19, 0}, Point{0, 11}, Point{19, 11}}) {
    EXPECT_FALSE(r.contains(corner.x, corner.y)) << corner.x << "," << corner.y;
  }
  // Outside the corner boxes of 4 x 3 pixels everything is inside.
  forEachPixel([&](int x, int y) {
    const bool inRect = x >= 0 && x < 20 && y >= 0 && y < 12;
    // Example: (2, 1) is in the top-left box and skipped, while (5, 1) lies outside every box and
    // must be inside.
    const bool inCornerBox = (x < 4 || x >= 16) && (y < 3 || y >= 9);
    if (inCornerBox) return;
    EXPECT_EQ(r.contains(x, y), inRect) << x << "," << y;
  });
  // Corner ellipses larger than the rectangle are cut to it: the result is the ellipse.
  EXPECT_EQ(Region::roundRectangle(0, 0, 20, 12, 50, 40).spans(),
            Region::ellipse({0, 0, 20, 12}).spans());
}

TEST(Region, EllipseIsSymmetricAndFillsItsBounds) {
  // The boxes cover odd sizes, negative coordinates, a tiny 3 x 2 shape, and a 40 x 40 shape that
  // reaches close to the edge of the window.
  for (Rect box : {Rect{0, 0, 21, 13}, Rect{-5, 3, 15, 30}, Rect{2, 2, 5, 4}, Rect{0, 0, 40, 40}}) {
    const Region e = Region::ellipse(box);
    expectCanonical(e);
    EXPECT_EQ(e.bounds(), box);
    int area = 0;
    forEachPixel([&](int x, int y) {
      if (!e.contains(x, y)) return;
      ++area;
      // The mirror of x is left + right - 1 - x. For box {0, 0, 21, 13}, x = 3 maps to 17, so the
      // ellipse must be symmetric about its exclusive right edge.
      EXPECT_TRUE(e.contains(box.left + box.right - 1 - x, y)) << x << "," << y;
      EXPECT_TRUE(e.contains(x, box.top + box.bottom - 1 - y)) << x << "," << y;
    });
    // The ideal area is pi/4 times width times height. For 21 x 13 that is about 214.4 pixels, and
    // the tolerance of width + height (34) leaves room for rounding along the rim.
    const double expected = 3.14159265 / 4 * box.width() * box.height();
    EXPECT_NEAR(area, expected, box.width() + box.height()) << box.width() << "x" << box.height();
  }
  // Reversed corners are put in order first, as rectangle() does.
  EXPECT_EQ(Region::ellipse({10, 10, 0, 0}).spans(), Region::ellipse({0, 0, 10, 10}).spans());
}

TEST(Region, TrianglePixelsHaveTheirCentreInside) {
  // Pixel centres on the left edge count, those on the right edge do not.
  EXPECT_EQ(picture(Region::polygon({{0, 0}, {0, 6}, {6, 0}, {0, 0}}), 7, 7),
            "#####..\n"
            "####...\n"
            "###....\n"
            "##.....\n"
            "#......\n"
            ".......\n"
            ".......\n");
  // The three points are not closed explicitly. The picture requires an edge from (1,7) back to
  // (1,1), so the polygon closes itself.
  EXPECT_EQ(picture(Region::polygon({{1, 1}, {7, 4}, {1, 7}}), 8, 8),
            "........\n"
            ".#......\n"
            ".###....\n"
            ".#####..\n"
            ".#####..\n"
            ".###....\n"
            ".#......\n"
            "........\n");
  // Three equal points enclose no area.
  EXPECT_TRUE(Region::polygon({{3, 3}, {3, 3}, {3, 3}}).empty());  // a degenerate step
  // An empty point list yields an empty region.
  EXPECT_TRUE(Region::polygon({}).empty());
}

// The winding number at the centre of pixel (x, y), with crossings at or left of the centre
// counted: a per-pixel restatement of the fill rule.
int windingAt(const std::vector<Point>& points, int x, int y) {
  // Coordinates are doubled so that the pixel centre (x + 0.5, y + 0.5) can be compared in
  // integers as 2x + 1 and 2y + 1.
  int winding = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    Point a = points[i], b = points[(i + 1) % points.size()];
    // A horizontal edge never crosses a row centre, so it cannot change the winding.
    if (a.y == b.y) continue;
    const int direction = b.y > a.y ? 1 : -1;
    // The edge is oriented upward (a.y < b.y) so one half-open test and one crossing formula serve
    // both directions; `direction` keeps the original sign.
    if (direction < 0) std::swap(a, b);
    // The half-open range [2a.y, 2b.y) makes a vertex shared by two edges count for only one of
    // them.
    if (2 * y + 1 < 2 * a.y || 2 * y + 1 >= 2 * b.y) continue;
    const int64_t dy = b.y - a.y;
    // This is the crossing x times 2dy. For a = (0,0), b = (4,4) and y = 1: dy = 4 and crossing2dy
    // = 3 * 4 = 12. That is x = 1.5, the centre of pixel 1, whose bound (2*1+1)*4 = 12 counts it
    // as crossed.
    const int64_t crossing2dy = 2 * int64_t{a.x} * dy + (2 * y + 1 - 2 * a.y) * int64_t{b.x - a.x};
    if (crossing2dy <= (2 * int64_t{x} + 1) * dy) winding += direction;
  }
  return winding;
}

TEST(Region, PolygonFollowsTheWindingRule) {
  // A fixed seed keeps the random polygons the same on every run.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> coord(-4, 44);
  // The vertices are visited in star order, so the central pentagon is circled twice. It has
  // winding 2 and must be filled, which an even-odd rule would leave empty.
  const std::vector<Point> star{{20, 0}, {32, 38}, {0, 14}, {40, 14}, {8, 38}};  // centre wound twice
  std::vector<std::vector<Point>> shapes{star};
  for (int n = 0; n < 30; ++n) {
    // Random polygons of 3 to 6 vertices, which may cross themselves and reach past the drawn
    // window.
    std::vector<Point> points(3 + n % 4);
    for (Point& p : points) p = {coord(random), coord(random)};
    shapes.push_back(points);
  }
  for (const auto& points : shapes) {
    const Region r = Region::polygon(points);
    expectCanonical(r);
    forEachPixel([&](int x, int y) {
      ASSERT_EQ(r.contains(x, y), windingAt(points, x, y) != 0) << x << "," << y;
    });
  }
  EXPECT_TRUE(Region::polygon(star).contains(20, 20));  // inside the doubly wound centre
}

Region randomShape(std::mt19937& random) {
  // Coordinates are drawn in any order, so rectangle and ellipse boxes may come out reversed or
  // empty, and roundRectangle gets random corner sizes.
  std::uniform_int_distribution<int> coord(-3, 42);
  const int a = coord(random), b = coord(random), c = coord(random), d = coord(random);
  // Picks one of the four kinds; the default case is always a random triangle.
  switch (random() % 4) {
    case 0: return Region::rectangle({a, b, c, d});
    case 1: return Region::ellipse({a, b, c, d});
    case 2: return Region::roundRectangle(a, b, c, d, coord(random), coord(random));
    default: return Region::polygon({{a, b}, {c, d}, {coord(random), coord(random)}});
  }
}

TEST(Region, CombinationsMatchPixelSets) {
  std::mt19937 random(11);
  struct Op {
    const char* name;
    // A pointer to a const member combinator, so one loop can test all three operations.
    Region (Region::*combine)(const Region&) const;
    bool (*expected)(bool, bool);
  };
  const Op ops[] = {
      {"unite", &Region::unite, [](bool a, bool b) { return a || b; }},
      {"xor", &Region::exclusiveOr, [](bool a, bool b) { return a != b; }},
      {"intersect", &Region::intersect, [](bool a, bool b) { return a && b; }},
  };
  for (int n = 0; n < 40; ++n) {
    Region a = randomShape(random);
    const Region b = randomShape(random);
    // Every third case first unites a with another shape, so rows can hold several separate spans.
    if (n % 3 == 0) a = a.unite(randomShape(random));  // several spans in one row
    for (const Op& op : ops) {
      const Region r = (a.*op.combine)(b);
      expectCanonical(r);
      forEachPixel([&](int x, int y) {
        ASSERT_EQ(r.contains(x, y), op.expected(a.contains(x, y), b.contains(x, y)))
            << op.name << " case " << n << " at " << x << "," << y;
      });
    }
  }
}

TEST(Region, TouchingPiecesJoinIntoOneSpan) {
  // The two rectangles share the edge x = 5, so the union must be one span from 0 to 9 in row 0,
  // not two.
  const Region r = Region::rectangle({0, 0, 5, 1}).unite(Region::rectangle({5, 0, 9, 1}));
  EXPECT_EQ(r.spans(), (std::vector<Span>{{0, 0, 9}}));
  const Region frame = Region::rectangle({0, 0, 10, 10});
  // XOR of a region with itself leaves nothing.
  EXPECT_TRUE(frame.exclusiveOr(frame).empty());
}

TEST(Region, IntersectWithRectangleEqualsIntersectWithItsRegion) {
  std::mt19937 random(5);
  for (int n = 0; n < 20; ++n) {
    const Region shape = randomShape(random);
    // The last clip spans the whole int range in x. The Rect overload of intersect must agree with
    // the Region overload there too.
    for (Rect clip : {Rect{0, 0, 30, 20}, Rect{10, 10, 5, 5}, Rect{INT_MIN, 3, INT_MAX, 4}}) {
      EXPECT_EQ(shape.intersect(clip).spans(), shape.intersect(Region::rectangle(clip)).spans());
    }
  }
}

TEST(Region, BoundsIsTheClipBox) {
  // A default-constructed region is empty and reports a default Rect.
  EXPECT_EQ(Region().bounds(), Rect{});
  const Region r = Region::rectangle({10, 2, 12, 4}).unite(Region::ellipse({-3, 6, 5, 9}));
  // Left -3 and bottom 9 come from the ellipse; top 2 and right 12 come from the rectangle.
  EXPECT_EQ(r.bounds(), (Rect{-3, 2, 12, 9}));
}

TEST(Region, HugeShapesStayBounded) {
  // The rectangle covers about 2^32 rows, but the span list must stay at or below 131072 entries
  // (1 << 17) while still containing points near the origin.
  const Region r = Region::rectangle({INT_MIN, INT_MIN, INT_MAX, INT_MAX});
  EXPECT_LE(r.spans().size(), 1u << 17);
  EXPECT_TRUE(r.contains(0, 0));
  EXPECT_TRUE(r.contains(-40000, 40000));
  // Vertices at the int extremes must still give a usable region that contains the origin.
  const Region t = Region::polygon({{INT_MIN, INT_MIN}, {INT_MAX, 0}, {INT_MIN, INT_MAX}});
  EXPECT_TRUE(t.contains(0, 0));
  const Region e = Region::roundRectangle(INT_MIN, 0, INT_MAX, 10, INT_MIN, INT_MAX);
  EXPECT_TRUE(e.contains(0, 5));
}

TEST(CopyRegion, CopiesOnlyInsideAndClips) {
  // The source (10 x 5) is wider but shorter than the target (8 x 6). The region has a hole and
  // reaches into negative coordinates, so clipping applies on several sides.
  Bitmap32 to(8, 6, 0x11111111u);
  const Bitmap32 from(10, 5, 0x22222222u);
  const Region region = Region::ellipse({-4, -3, 12, 9}).exclusiveOr(Region::rectangle({2, 2, 4, 3}));
  copyRegion(to, from, region);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 8; ++x) {
      // Row 5 lies below the source bitmap and must keep the target's colour even where the region
      // covers it.
      const bool copied = region.contains(x, y) && y < 5;
      EXPECT_EQ(to.at(x, y), copied ? 0x22222222u : 0x11111111u) << x << "," << y;
    }
  }
}

}  // namespace
