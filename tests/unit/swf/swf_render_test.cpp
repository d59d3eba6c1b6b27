#include <gtest/gtest.h>

#include <algorithm>

#include "photo_writers.h"
#include "swf/swf_canvas_painter.h"
#include "swf/swf_render.h"
#include "swf/swf_timeline.h"
#include "swf_test_support.h"

namespace a = fixtures::swf_action;
using fixtures::SwfBits;
using fixtures::SwfWriter;

namespace {

RecordingPainter paint(const swf::Movie& movie, const swf::TimelineState& root, int w = 550, int h = 400) {
  RecordingPainter painter;
  swf::RenderFrame(movie, root, swf::StageToPixels(movie.info().stage, w, h), painter);
  return painter;
}

TEST(SwfRender, StageFitsEvenlyAndCentred) {
  const swf::TwipsRect stage{0, 11000, 0, 8000};
  swf::Matrix m = swf::StageToPixels(stage, 550, 400);
  EXPECT_DOUBLE_EQ(m.a, 0.05);
  EXPECT_DOUBLE_EQ(m.tx, 0);
  m = swf::StageToPixels(stage, 1920, 1080);  // height-bound: 2.7 x, centred across
  EXPECT_DOUBLE_EQ(m.a, 1080.0 / 8000);
  EXPECT_DOUBLE_EQ(m.d, m.a);
  EXPECT_NEAR(m.tx, (1920 - 11000 * m.a) / 2, 1e-9);
  EXPECT_DOUBLE_EQ(m.ty, 0);
  m = swf::StageToPixels({200, 400, -100, 100}, 10, 10);  // a stage not at the origin
  EXPECT_NEAR(m.a * 200 + m.tx, 0, 1e-9);
  EXPECT_NEAR(m.d * -100 + m.ty, 0, 1e-9);
  for (swf::TwipsRect empty : {swf::TwipsRect{0, 0, 0, 0}, swf::TwipsRect{0, 100, 0, 0}})
    EXPECT_EQ(swf::StageToPixels(empty, 100, 100).a, 0);
}

// Depth order, the placement matrix times the stage's, colour transforms through a sprite.
TEST(SwfRender, DisplayListPaintsInDepthOrderWithMatricesAndColours) {
  SwfBits cx;  // multiply red by 0.5, add 10 to alpha... of CXFORMWITHALPHA
  cx.ub(1, 1);
  cx.ub(1, 1);
  cx.ub(10, 4);
  for (int v : {128, 256, 256, 256}) cx.sb(v, 10);
  for (int v : {0, 0, 0, -10}) cx.sb(v, 10);
  cx.align();
  SwfWriter inner(11000, 8000, 12);
  inner.place(1, 1, 100, 0, false, 1, -1, -1, cx.data());
  inner.showFrame();
  SwfWriter w(11000, 8000, 12);
  w.background({1, 2, 3});
  w.rectangle(1, 200, 200, {255, 0, 0});
  w.rectangle(2, 200, 200, {0, 255, 0});
  w.sprite(3, inner);
  w.place(9, 2, 0, 0);
  w.place(4, 3, 1000, 2000, false, 2, -1, -1, cx.data());
  w.showFrame();
  const auto movie = loadMovie(w.finish());
  swf::TimelineState root(*movie, movie->timeline());
  root.Start();
  const RecordingPainter painter = paint(*movie, root, 550, 400);
  EXPECT_EQ(painter.background, (swf::Rgba{1, 2, 3, 255}));
  const auto shapes = painter.shapes();
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_EQ(firstFillColor(shapes[0]), (swf::Rgba{255, 0, 0, 255}));  // depth 4 (the sprite) first
  EXPECT_EQ(firstFillColor(shapes[1]), (swf::Rgba{0, 255, 0, 255}));
  // Stage 0.05 px/twip; sprite at (1000, 2000) scaled 2; the rectangle at 100 inside it.
  EXPECT_DOUBLE_EQ(shapes[0].matrix.a, 0.1);
  EXPECT_DOUBLE_EQ(shapes[0].matrix.tx, (1000 + 2 * 100) * 0.05);
  EXPECT_DOUBLE_EQ(shapes[0].matrix.ty, 2000 * 0.05);
  EXPECT_DOUBLE_EQ(shapes[0].color.multR, 0.25);
  EXPECT_DOUBLE_EQ(shapes[0].color.addA, -10 * 1.0 + -10);
  EXPECT_DOUBLE_EQ(shapes[1].color.multR, 1);
}

TEST(SwfRender, ClipLayersMaskTheDepthsTheyCover) {
  SwfWriter w(11000, 8000, 12);
  w.rectangle(1, 200, 200, {255, 0, 0});
  w.rectangle(2, 900, 900, {0, 0, 255});
  w.place(1, 2, 0, 0, false, 1, -1, 3);  // clips depths 2..3
  w.place(2, 1, 0, 0);
  w.place(3, 1, 0, 0);
  w.place(4, 1, 0, 0);
  w.place(5, 2, 0, 0, false, 1, -1, 9);  // open to the end
  w.place(6, 1, 0, 0);
  w.showFrame();
  const auto movie = loadMovie(w.finish());
  swf::TimelineState root(*movie, movie->timeline());
  root.Start();
  EXPECT_EQ(paint(*movie, root).sequence(), "clear clip shape shape pop shape clip shape pop");
}

// A sprite as a clip layer masks by the shapes it shows in its current frame, nested sprites
// and their matrices included; depths above the clip are not masked.
TEST(SwfRender, SpriteClipLayerMasksByItsShapes) {
  SwfWriter nested(2000, 1000, 12);
  nested.place(1, 1, 0, 0, false, 2);  // 20 x 20 px
  nested.showFrame();
  SwfWriter inner(2000, 1000, 12);
  inner.place(1, 1, 200, 200);  // px 10..20 x 10..20
  inner.place(2, 5, 1000, 400);  // the nested sprite: px 50..70 x 20..40
  inner.showFrame();
  inner.place(1, -1, 400, 200, true);  // px 20..30 x 10..20
  inner.showFrame();
  SwfWriter w(2000, 1000, 12);
  w.background({255, 255, 255});
  w.rectangle(1, 200, 200, {255, 0, 0});
  w.rectangle(2, 2000, 1000, {0, 0, 255});
  w.rectangle(4, 200, 200, {0, 255, 0});
  w.sprite(5, nested);
  w.sprite(3, inner);
  w.place(1, 3, 0, 0, false, 1, -1, 2);  // clips depth 2
  w.place(2, 2, 0, 0);
  w.place(3, 4, 1600, 0);  // px 80..90 x 0..10, above the clip
  w.actions({a::stop()});
  w.showFrame();
  const auto movie = loadMovie(w.finish());
  swf::TimelineState root(*movie, movie->timeline());
  root.Start();
  struct Box { int x0, y0, x1, y1; };
  const auto inside = [](const std::vector<Box>& boxes, int x, int y) {
    return std::any_of(boxes.begin(), boxes.end(), [&](const Box& b) { return x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1; });
  };
  for (const int firstSpriteX : {10, 20}) {
    Bitmap32 picture(100, 50);
    swf::Canvas canvas(picture);
    swf::CanvasPainter painter(canvas);
    swf::RenderFrame(*movie, root, swf::StageToPixels(movie->info().stage, 100, 50), painter);
    const std::vector<Box> clip{{firstSpriteX, 10, firstSpriteX + 10, 20}, {50, 20, 70, 40}};
    for (int y = 0; y < 50; ++y) {
      for (int x = 0; x < 100; ++x) {
        const uint32_t expected = inside({{80, 0, 90, 10}}, x, y) ? 0xFF00FF00u : inside(clip, x, y) ? 0xFF0000FFu : 0xFFFFFFFFu;
        ASSERT_EQ(picture.at(x, y), expected) << "sprite at " << firstSpriteX << ", pixel " << x << "," << y;
      }
    }
    root.Tick(true);  // the sprite's second frame moves its first rectangle
  }
}

TEST(SwfRender, MorphDrawsAtThePlacementsRatio) {
  SwfBits b;  // DefineMorphShape: a square from 1000 to 3000 twips, red to blue
  b.u16(7);
  b.rect(0, 1000, 0, 1000);
  b.rect(0, 3000, 0, 3000);
  SwfBits rest;
  rest.bytes({1, 0x00, 255, 0, 0, 255, 0, 0, 255, 255, 0});
  rest.bytes(fixtures::SwfPath().rectangle(0, 0, 1000, 1000).finish());
  b.u32(static_cast<uint32_t>(rest.data().size()));
  b.bytes(rest.data());
  fixtures::SwfPath end;
  b.bytes(end.moveTo(0, 0, 0, 0).lineTo(3000, 0).lineTo(3000, 3000).lineTo(0, 3000).lineTo(0, 0).finish());
  SwfWriter w(11000, 8000, 12);
  w.tag(46, b.data());
  w.place(1, 7, 0, 0, false, 1, 0);
  w.showFrame();
  w.place(1, -1, 0, 0, true, 1, 32768);
  w.showFrame();
  const auto movie = loadMovie(w.finish());
  swf::TimelineState root(*movie, movie->timeline());
  root.Start();
  EXPECT_EQ(firstFillColor(paint(*movie, root).shapes()[0]), (swf::Rgba{255, 0, 0, 255}));
  root.Tick(true);
  const auto half = paint(*movie, root).shapes();
  ASSERT_EQ(half.size(), 1u);
  const swf::Rgba mid = firstFillColor(half[0]);
  EXPECT_NEAR(mid.r, 128, 1);
  EXPECT_NEAR(mid.b, 128, 1);
  int32_t maxX = 0;
  for (const swf::Edge& e : half[0].shape.fillPaths[0].edges) maxX = std::max(maxX, e.x1);
  EXPECT_EQ(maxX, 2000);
}

// A sprite's second frame shows what that frame places, after one tick of the movie.
TEST(SwfRender, SpriteSecondFrame) {
  SwfWriter inner(11000, 8000, 12);
  inner.place(1, 1, 0, 0);
  inner.showFrame();
  inner.place(1, 2, 500, 0, true);
  inner.showFrame();
  SwfWriter w(11000, 8000, 12);
  w.rectangle(1, 200, 200, {255, 0, 0});
  w.rectangle(2, 200, 200, {0, 255, 0});
  w.sprite(3, inner);
  w.place(1, 3, 0, 0);
  w.actions({a::stop()});
  w.showFrame();
  const auto movie = loadMovie(w.finish());
  swf::TimelineState root(*movie, movie->timeline());
  root.Start();
  EXPECT_EQ(firstFillColor(paint(*movie, root).shapes()[0]), (swf::Rgba{255, 0, 0, 255}));
  root.Tick(true);
  const auto second = paint(*movie, root).shapes();
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(firstFillColor(second[0]), (swf::Rgba{0, 255, 0, 255}));
  EXPECT_DOUBLE_EQ(second[0].matrix.tx, 500 * 0.05);
}

// Bitmap fills find the bitmap defined with their id for the frame shown, also when a movie
// frees the id and defines it anew for each frame after the shape (as ffmpeg's muxer writes).
TEST(SwfRender, BitmapFillsFindTheBitmapDefinedForTheFrameShown) {
  SwfWriter w(11000, 8000, 12);
  w.shape(2, {fixtures::bitmapFill(1, 20, 0, 0)}, {}, fixtures::SwfPath().rectangle(0, 0, 160, 160));
  for (uint32_t color : {0xFFFF0000u, 0xFF0000FFu}) {
    SwfBits jpeg;
    jpeg.u16(1);
    jpeg.bytes(EncodeJpeg(Bitmap32(8, 8, color), 95));
    w.tag(21, jpeg.data(), true);
    if (color == 0xFFFF0000u) w.place(1, 2, 0, 0);
    w.showFrame();
    w.tag(3, {1, 0});
  }
  const auto movie = loadMovie(w.finish());
  swf::TimelineState root(*movie, movie->timeline());
  root.Start();
  std::vector<uint32_t> seen;
  for (int frame = 0; frame < 2; ++frame, root.Tick(true)) {
    const auto shapes = paint(*movie, root).shapes();
    ASSERT_EQ(shapes.size(), 1u);
    ASSERT_TRUE(shapes[0].firstBitmap);
    seen.push_back(shapes[0].firstBitmap->at(4, 4));
  }
  EXPECT_GT(seen[0] >> 16 & 0xFF, 200u);
  EXPECT_GT(seen[1] & 0xFF, 200u);
}

}  // namespace

namespace {

// A static text: its glyphs from the font's shapes, scaled from the em square to the text's
// height, placed at its offsets and advances, in the text's colour.
TEST(SwfRender, TextsAreTheirFontsGlyphsPlacedAndColoured) {
  const fixtures::Bytes glyph = fixtures::SwfPath().rectangle(0, -1024, 512, 0).finish();
  SwfBits font;
  font.u16(5);  // font id
  font.bytes({0, 0, 1, 'A'});
  font.u16(1);                                              // one glyph
  font.u16(4);                                              // its offset
  font.u16(static_cast<uint32_t>(4 + glyph.size()));        // the code table's offset
  font.bytes(glyph);
  font.u16('A');
  SwfBits text;
  text.u16(6);
  text.rect(0, 2000, 0, 2000);
  text.matrix();
  text.u8(1);   // glyph index bits
  text.u8(10);  // advance bits
  text.u8(0x8F);
  text.u16(5);
  text.bytes({10, 200, 30});
  text.u16(100);   // x
  text.u16(1000);  // y
  text.u16(400);   // height: 20 px
  text.u8(2);
  for (int i = 0; i < 2; ++i) {
    text.ub(0, 1);
    text.sb(300, 10);
  }
  text.u8(0);
  SwfWriter w(11000, 8000, 12);
  w.tag(48, font.data());
  w.tag(11, text.data());
  w.place(1, 6, 0, 0);
  w.showFrame();
  const auto movie = loadMovie(w.finish());
  swf::TimelineState root(*movie, movie->timeline());
  root.Start();
  const auto shapes = paint(*movie, root).shapes();
  ASSERT_EQ(shapes.size(), 1u);
  const swf::Shape& s = shapes[0].shape;
  ASSERT_EQ(s.fillPaths.size(), 2u);
  EXPECT_EQ(s.fills[s.fillPaths[0].style].color, (swf::Rgba{10, 200, 30, 255}));
  int32_t minX = INT32_MAX, maxX = INT32_MIN, minY = INT32_MAX, maxY = INT32_MIN;
  for (const swf::FillPath& p : s.fillPaths)
    for (const swf::Edge& e : p.edges) {
      minX = std::min({minX, e.x0, e.x1});
      maxX = std::max({maxX, e.x0, e.x1});
      minY = std::min({minY, e.y0, e.y1});
      maxY = std::max({maxY, e.y0, e.y1});
    }
  EXPECT_EQ(minX, 100);
  EXPECT_EQ(maxX, 400 + 200);
  EXPECT_EQ(minY, 1000 - 400);
  EXPECT_EQ(maxY, 1000);
}

}  // namespace
