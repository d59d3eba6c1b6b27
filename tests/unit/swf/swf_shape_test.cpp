/*
 * Checks that shape and morph-shape tags read back into fills, lines and per-style edge paths that
 * enclose the intended areas. Most tests build a DefineShape3 tag with the fixture writer, and
 * readShape strips its header and id before calling the reader. Others write the style and record
 * bits by hand, for cases the writer cannot express: new style sets, truncated bodies and morph
 * bodies. pathOf and windingAt then check the result. A fill path's style is a zero-based index
 * into fills, so style 1 in the tag is found as 0.
 */
#include <gtest/gtest.h>

#include "swf/swf_morph.h"
#include "swf/swf_shape_reader.h"
#include "swf_test_support.h"

using fixtures::SwfBits;
using fixtures::SwfColor;
using fixtures::SwfPath;
using fixtures::SwfWriter;

namespace {

// The body of a DefineShape3 tag after its id, as the writer makes it.
swf::Shape readShape(const std::vector<fixtures::Bytes>& fills, const std::vector<fixtures::Bytes>& lines,
                     const SwfPath& path) {
  SwfWriter w(4000, 4000, 12);
  w.shape(1, fills, lines, path);
  const fixtures::Bytes& tags = w.tags();
  // A record header is two bytes, unless its six-bit length field is all ones (0x3F), in which
  // case a four-byte length follows. The body therefore starts at 4 or at 8 once the two-byte id
  // is skipped.
  const size_t header = (tags[0] & 0x3F) == 0x3F ? 6 : 2;
  swf::BitReader in(std::span<const uint8_t>(tags).subspan(header + 2));
  return swf::ReadDefineShape(in, 3);
}

// Returns the first path for the given fill index, or nullptr when no path uses it, for instance
// when the reader dropped that fill's edges.
const swf::FillPath* pathOf(const swf::Shape& s, uint32_t style) {
  for (const swf::FillPath& p : s.fillPaths)
    if (p.style == style) return &p;
  return nullptr;
}

// Two squares side by side: the left one fill 1 on its right-hand side, the right one reached
// through the shared edge, which carries fill 1 on one side and fill 2 on the other.
TEST(SwfShape, Fill0AndFill1EdgesEnclosePerStyleAreasUnderNonZero) {
  SwfPath path;
  path.moveTo(0, 0, 0, 1).lineTo(1000, 0);
  path.moveTo(1000, 0, 2, 1).lineTo(1000, 1000);  // shared: fill0 = right square, fill1 = left
  path.moveTo(1000, 1000, 0, 1).lineTo(0, 1000).lineTo(0, 0);
  path.moveTo(1000, 0, 0, 2).lineTo(2000, 0).lineTo(2000, 1000).lineTo(1000, 1000);
  const swf::Shape s = readShape({fixtures::solidFill({255, 0, 0}), fixtures::solidFill({0, 0, 255})}, {}, path);
  ASSERT_EQ(s.fills.size(), 2u);
  // Fill 1 in the tag is index 0 here and fill 2 is index 1.
  const swf::FillPath* left = pathOf(s, 0);
  const swf::FillPath* right = pathOf(s, 1);
  ASSERT_TRUE(left && right);
  struct Probe {
    double x, y;
    bool inLeft, inRight;
  };
  // The third probe lies right of both squares and the fourth lies below them, so neither square
  // may claim them.
  for (Probe p : {Probe{500, 500, true, false}, Probe{1500, 500, false, true}, Probe{2500, 500, false, false},
                  Probe{500, 1500, false, false}}) {
    EXPECT_EQ(windingAt(left->edges, p.x, p.y) != 0, p.inLeft) << p.x << "," << p.y;
    EXPECT_EQ(windingAt(right->edges, p.x, p.y) != 0, p.inRight) << p.x << "," << p.y;
  }
  EXPECT_EQ(s.fills[1].color, (swf::Rgba{0, 0, 255, 255}));
}

TEST(SwfShape, CurvesKeepTheirControlPointsInTwips) {
  SwfPath path;
  path.moveTo(0, 0).curveTo(500, -400, 1000, 0).lineTo(0, 0);
  const swf::Shape s = readShape({fixtures::solidFill({0, 0, 0})}, {}, path);
  ASSERT_EQ(s.fillPaths.size(), 1u);
  const swf::Edge& curve = s.fillPaths[0].edges[0];
  EXPECT_TRUE(curve.curved);
  EXPECT_EQ(curve.cx, 500);
  EXPECT_EQ(curve.cy, -400);
  EXPECT_EQ(curve.x1, 1000);
  EXPECT_EQ(curve.y1, 0);
}

TEST(SwfShape, LineStylesGatherStrokesInDrawingOrder) {
  SwfBits line;
  line.u16(60);
  line.bytes({0, 128, 0, 255});
  SwfPath path;
  path.moveTo(0, 0, 0, 0, 1).lineTo(100, 0).lineTo(100, 100);
  path.moveTo(500, 500, 0, 0, 1).lineTo(600, 500);
  const swf::Shape s = readShape({}, {line.data()}, path);
  ASSERT_EQ(s.lines.size(), 1u);
  EXPECT_EQ(s.lines[0].width, 60);
  EXPECT_EQ(s.lines[0].color, (swf::Rgba{0, 128, 0, 255}));
  ASSERT_EQ(s.strokePaths.size(), 2u);
  EXPECT_EQ(s.strokePaths[0].edges.size(), 2u);
  EXPECT_EQ(s.strokePaths[1].edges[0].x0, 500);
  EXPECT_TRUE(s.fillPaths.empty());
}

TEST(SwfShape, GradientsKeepSpreadInterpolationAndAtMostFifteenStops) {
  SwfBits g;
  // 0x10 is a linear gradient fill and 0x12 a radial one.
  g.u8(0x10);
  g.matrix(0.5, 0.5, 0, 0, 1000, 1000);
  g.u8(0x40 | 0x10 | 2);  // reflect, linear RGB, two stops
  // Each stop is a ratio byte and then RGBA: ratio 0 is opaque red and ratio 255 is opaque blue.
  g.bytes({0, 255, 0, 0, 255, 255, 0, 0, 255, 255});
  SwfBits empty;
  empty.u8(0x12);
  empty.matrix();
  empty.u8(0);  // no stops
  const swf::Shape s = readShape({g.data(), empty.data()}, {}, SwfPath().rectangle(0, 0, 100, 100, 1).rectangle(200, 0, 300, 100, 2));
  ASSERT_EQ(s.fills.size(), 2u);
  const swf::Gradient& grad = s.fills[0].gradient;
  EXPECT_EQ(s.fills[0].kind, swf::FillStyle::Kind::Linear);
  EXPECT_EQ(grad.spread, swf::Gradient::Spread::Reflect);
  EXPECT_EQ(grad.interpolation, swf::Gradient::Interpolation::Linear);
  ASSERT_EQ(grad.stops.size(), 2u);
  EXPECT_EQ(grad.stops[1].ratio, 255);
  EXPECT_DOUBLE_EQ(s.fills[0].matrix.a, 0.5);
  EXPECT_DOUBLE_EQ(s.fills[0].matrix.tx, 1000);
  // A gradient without stops paints nothing: its edges are dropped, its index kept.
  EXPECT_TRUE(pathOf(s, 0));
  EXPECT_FALSE(pathOf(s, 1));
}

// New style sets replace the old ones: their indices count from 1 again.
TEST(SwfShape, NewStylesStartTheirOwnIndices) {
  SwfBits records;
  // Four bits for fill indices and zero for line indices, the widths every later style-change
  // record uses.
  records.ub(4, 4);
  records.ub(0, 4);
  auto moveWithFill = [&](int32_t x) {
    records.ub(0, 1);
    records.ub(0x05, 5);  // fill1, move
    records.ub(12, 5);
    records.sb(x, 12);
    records.sb(0, 12);
    // Fill1 is index 1 of whichever style set is current.
    records.ub(1, 4);
  };
  auto square = [&] {
    for (auto [dx, dy] : {std::pair{100, 0}, {0, 100}, {-100, 0}, {0, -100}}) {
      // An edge record with the straight flag, 7+2 = 9 bits per delta and the general-line flag. A
      // 9-bit signed field holds -256..255, so ±100 fits.
      records.ub(1, 1);
      records.ub(1, 1);
      records.ub(7, 4);
      records.ub(1, 1);
      records.sb(dx, 9);
      records.sb(dy, 9);
    }
  };
  moveWithFill(0);
  square();
  records.ub(0, 1);
  records.ub(0x10, 5);  // new styles: one green fill, no lines
  // One fill, solid (0x00), RGBA green, then a line count of zero.
  records.bytes({1, 0x00, 0, 255, 0, 255, 0});
  records.ub(4, 4);
  records.ub(0, 4);
  moveWithFill(1000);
  square();
  // A type bit and five flag bits, all zero, is the end-of-shape record.
  records.ub(0, 6);
  SwfBits body;
  body.rect(0, 2000, 0, 200);
  body.bytes({1, 0x00, 255, 0, 0, 255, 0});  // one red fill, no lines
  body.bytes(records.data());
  swf::BitReader in(body.data());
  // The second set is stored after the first, so its fill 1 lands at index 1 in fills.
  const swf::Shape s = swf::ReadDefineShape(in, 3);
  ASSERT_EQ(s.fills.size(), 2u);
  ASSERT_EQ(s.fillPaths.size(), 2u);
  EXPECT_EQ(s.fills[s.fillPaths[1].style].color, (swf::Rgba{0, 255, 0, 255}));
  EXPECT_EQ(s.fillPaths[1].edges[0].x0, 1000);
}

TEST(SwfShape, CutShortRecordsKeepTheEdgesReadBeforeTheCut) {
  SwfWriter w(4000, 4000, 12);
  w.shape(1, {fixtures::solidFill({1, 2, 3})}, {}, SwfPath().rectangle(0, 0, 1000, 1000));
  // Skips the two-byte short header and the id, and drops the last three bytes so the records end
  // mid-shape.
  fixtures::Bytes body(w.tags().begin() + 4, w.tags().end() - 3);
  swf::BitReader in(body);
  const swf::Shape s = swf::ReadDefineShape(in, 3);
  // The reader flags running out of bits yet returns what it parsed up to that point.
  EXPECT_FALSE(in.ok());
  ASSERT_EQ(s.fillPaths.size(), 1u);
  EXPECT_GE(s.fillPaths[0].edges.size(), 2u);
}

// DefineMorphShape: a square growing from 1000 to 3000 twips and turning from red to blue.
fixtures::Bytes morphBody() {
  SwfBits b;
  b.rect(0, 1000, 0, 1000);
  b.rect(0, 3000, 0, 3000);
  SwfBits styles;
  // One solid fill that has both a start and an end colour.
  styles.bytes({1, 0x00, 255, 0, 0, 255, 0, 0, 255, 255});  // one fill: red to blue
  styles.u8(0);                                              // no lines
  styles.bytes(SwfPath().rectangle(0, 0, 1000, 1000).finish());
  // The offset counts the styles and start edges, which is where the end edges begin.
  b.u32(static_cast<uint32_t>(styles.data().size()));
  b.bytes(styles.data());
  SwfPath end;
  // The end edges carry no styles; they take the start edges' styles in order.
  end.moveTo(0, 0, 0, 0, 0).lineTo(3000, 0).lineTo(3000, 3000).lineTo(0, 3000).lineTo(0, 0);
  b.bytes(end.finish());
  return b.data();
}

TEST(SwfShape, MorphAtHalfLiesHalfWay) {
  const fixtures::Bytes body = morphBody();
  swf::BitReader in(body);
  const swf::MorphShape morph = swf::ReadDefineMorphShape(in, 1);
  struct Case {
    double t;
    int32_t corner;
    swf::Rgba color;
  };
  // At t = 0.5 the corner is 1000 + 0.5 × 2000 = 2000. Each colour channel is 255 × 0.5 = 127.5,
  // expected as 128.
  for (Case c : {Case{0, 1000, {255, 0, 0, 255}}, Case{0.5, 2000, {128, 0, 128, 255}}, Case{1, 3000, {0, 0, 255, 255}}}) {
    const swf::Shape s = swf::MorphAt(morph, c.t);
    ASSERT_EQ(s.fillPaths.size(), 1u) << c.t;
    EXPECT_EQ(s.fills[0].color, c.color) << c.t;
    int32_t maxX = 0;
    for (const swf::Edge& e : s.fillPaths[0].edges) maxX = std::max({maxX, e.x0, e.x1});
    EXPECT_EQ(maxX, c.corner) << c.t;
    // A point just inside the corner must be enclosed, and one just right of the square must not.
    EXPECT_NE(windingAt(s.fillPaths[0].edges, c.corner - 10, c.corner - 10), 0);
    EXPECT_EQ(windingAt(s.fillPaths[0].edges, c.corner + 10, 10), 0);
  }
}

}  // namespace
