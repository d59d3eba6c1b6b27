#include <gtest/gtest.h>

#include "canvas_fixture.h"

namespace {

using namespace swf_test;

// Which pixels of a row of a white rectangle drawn over the whole target show, as 0..255.
std::vector<int> rowAfterDrawing(swf::Canvas& canvas, Bitmap32& target, int y) {
  target.fill(kBlack);
  canvas.DrawShape(filled(rectangle(0, 0, 20 * target.width(), 20 * target.height())), twipsToPixels(), {}, {});
  std::vector<int> row;
  for (int x = 0; x < target.width(); ++x) row.push_back(red(target.at(x, y)));
  return row;
}

// Clips nest as intersections, with anti-aliased edges, and popping restores the outer clip.
TEST(Clip, NestedClipsIntersectAndPopBack) {
  Bitmap32 target(12, 4, kBlack);
  swf::Canvas canvas(target);
  canvas.PushClip(filled(rectangle(50, 0, 160, 80)), twipsToPixels());  // x 2.5 .. 8
  EXPECT_EQ(rowAfterDrawing(canvas, target, 1), (std::vector<int>{0, 0, 128, 255, 255, 255, 255, 255, 0, 0, 0, 0}));
  canvas.PushClip(filled(rectangle(100, 0, 300, 80)), twipsToPixels());  // x 5 .. 15
  EXPECT_EQ(rowAfterDrawing(canvas, target, 1), (std::vector<int>{0, 0, 0, 0, 0, 255, 255, 255, 0, 0, 0, 0}));
  canvas.PopClip();
  EXPECT_EQ(rowAfterDrawing(canvas, target, 1), (std::vector<int>{0, 0, 128, 255, 255, 255, 255, 255, 0, 0, 0, 0}));
  canvas.PopClip();
  canvas.PopClip();  // one too many: nothing to pop
  EXPECT_EQ(rowAfterDrawing(canvas, target, 1), std::vector<int>(12, 255));
}

// A clip is the filled area of its shape whatever its colours: fills that share an edge leave
// no seam; strokes and transparency do not count.
TEST(Clip, ClipIsTheUnionOfTheShapesFills) {
  swf::Shape clip = filled(rectangle(0, 0, 70, 80), solidFill({0, 0, 0, 0}));
  clip.fills.push_back(solidFill({9, 9, 9, 9}));
  clip.fillPaths.push_back({1, rectangle(70, 0, 140, 80)});  // meets the first at x = 3.5
  clip.lines.push_back({});
  clip.strokePaths.push_back({0, rectangle(0, 0, 240, 80)});
  Bitmap32 target(12, 4, kBlack);
  swf::Canvas canvas(target);
  canvas.PushClip(clip, twipsToPixels());
  EXPECT_EQ(rowAfterDrawing(canvas, target, 2), (std::vector<int>{255, 255, 255, 255, 255, 255, 255, 0, 0, 0, 0, 0}));
}

// Draws between clips keep the shape's own anti-aliasing and blend by both.
TEST(Clip, ClipWeightsTheShapesCoverage) {
  Bitmap32 target(8, 2, kBlack);
  swf::Canvas canvas(target);
  canvas.PushClip(filled(rectangle(0, 0, 70, 40)), twipsToPixels());  // x 0 .. 3.5
  canvas.DrawShape(filled(rectangle(50, 0, 160, 40)), twipsToPixels(), {}, {});  // x 2.5 .. 8
  EXPECT_EQ(red(target.at(1, 0)), 0);
  EXPECT_NEAR(red(target.at(2, 0)), 128, 1);
  EXPECT_NEAR(red(target.at(3, 0)), 128, 1);
  EXPECT_EQ(red(target.at(4, 0)), 0);
}

}  // namespace
