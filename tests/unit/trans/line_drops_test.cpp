// Line drops, Box Out, Box In and the spiral sweeps (effects 65-70, 101-102), run through an
// effect context over a recording target.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "recording_target.h"
#include "trans/boxes.h"
#include "trans/effect_context.h"
#include "trans/families.h"
#include "trans/spiral_sweep.h"

using trans::EffectContext;
using trans::FrameSource;

namespace {

// Every pixel of the new frame tells where it came from; the old frame is one colour.
Bitmap32 newPicture(int w, int h) {
  Bitmap32 b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.at(x, y) = 0xFF000000u | uint32_t(y) << 12 | uint32_t(x);
  return b;
}

constexpr uint32_t kOld = 0x80ABCDEFu;

// A recording target that can look at the screen after every copy.
class WatchedTarget : public RecordingTarget {
 public:
  using RecordingTarget::RecordingTarget;
  void copy(FrameSource which, const Bitmap32& source, const Rect& src, const Rect& dst) override {
    RecordingTarget::copy(which, source, src, dst);
    if (afterCopy) afterCopy();
  }
  std::function<void()> afterCopy;
};

// One effect run: the target starts showing the old frame.
struct EffectRun {
  EffectRun(int w, int h, int n)
      : target(Bitmap32(w, h, kOld)),
        ctx(target, flags, newPicture(w, h), Bitmap32(w, h, kOld), 0, 1) {
    flags.steps = n;
    target.currentStep = [this] { return ctx.stepIndex(); };
  }

  std::vector<std::pair<Rect, Rect>> copiedRects() const {
    std::vector<std::pair<Rect, Rect>> rects;
    for (const RecordingTarget::Copy& c : target.copies) rects.push_back({c.src, c.dst});
    return rects;
  }

  int uncoveredPixels() const {
    int count = 0;
    for (int y = 0; y < ctx.height(); ++y)
      for (int x = 0; x < ctx.width(); ++x) count += target.screen.at(x, y) == kOld;
    return count;
  }

  WatchedTarget target;
  trans::TransitionFlags flags;
  EffectContext ctx;
};

using Family = std::function<void(EffectContext&)>;

struct NamedFamily {
  int effect;
  Family run;
};

const std::vector<NamedFamily>& families() {
  static const std::vector<NamedFamily> all = {
      {65, [](EffectContext& c) { trans::DoLineDrops(c, 1); }},
      {66, [](EffectContext& c) { trans::DoLineDrops(c, 2); }},
      {67, [](EffectContext& c) { trans::DoLineDrops(c, 3); }},
      {68, [](EffectContext& c) { trans::DoLineDrops(c, 4); }},
      {69, [](EffectContext& c) { trans::DoBoxOut(c); }},
      {70, [](EffectContext& c) { trans::DoBoxIn(c); }},
      {101, [](EffectContext& c) { trans::DoSpiralSweep(c, 1); }},
      {102, [](EffectContext& c) { trans::DoSpiralSweep(c, 2); }},
  };
  return all;
}

}  // namespace

// N = 4 on 80 x 60: three strips of ceil(W/4) are drawn, each followed by the line at the next
// strip position stretched over the rest; the fourth step finds the strip spent.
TEST(LineDrops, StripsAndStretchedLinesWithFourSteps) {
  using Copies = std::vector<std::pair<Rect, Rect>>;
  struct Case {
    int effect;
    Copies copies;
  };
  const Case cases[] = {
      {1, {{{0, 0, 20, 60}, {0, 0, 20, 60}}, {{20, 0, 21, 60}, {20, 0, 80, 60}},
           {{20, 0, 40, 60}, {20, 0, 40, 60}}, {{40, 0, 41, 60}, {40, 0, 80, 60}},
           {{40, 0, 60, 60}, {40, 0, 60, 60}}, {{60, 0, 61, 60}, {60, 0, 80, 60}}}},
      {2, {{{60, 0, 80, 60}, {60, 0, 80, 60}}, {{60, 0, 61, 60}, {0, 0, 60, 60}},
           {{40, 0, 60, 60}, {40, 0, 60, 60}}, {{40, 0, 41, 60}, {0, 0, 40, 60}},
           {{20, 0, 40, 60}, {20, 0, 40, 60}}, {{20, 0, 21, 60}, {0, 0, 20, 60}}}},
      {3, {{{0, 0, 80, 15}, {0, 0, 80, 15}}, {{0, 15, 80, 16}, {0, 15, 80, 60}},
           {{0, 15, 80, 30}, {0, 15, 80, 30}}, {{0, 30, 80, 31}, {0, 30, 80, 60}},
           {{0, 30, 80, 45}, {0, 30, 80, 45}}, {{0, 45, 80, 46}, {0, 45, 80, 60}}}},
      {4, {{{0, 45, 80, 60}, {0, 45, 80, 60}}, {{0, 45, 80, 46}, {0, 0, 80, 45}},
           {{0, 30, 80, 45}, {0, 30, 80, 45}}, {{0, 30, 80, 31}, {0, 0, 80, 30}},
           {{0, 15, 80, 30}, {0, 15, 80, 30}}, {{0, 15, 80, 16}, {0, 0, 80, 15}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("effect " + std::to_string(64 + c.effect));
    EffectRun run(80, 60, 4);
    trans::DoLineDrops(run.ctx, c.effect);
    EXPECT_EQ(run.copiedRects(), c.copies);
    EXPECT_EQ(run.ctx.stepIndex(), 4);
  }
}

// What the screen shows at the end of "Line Drop From Right": the uncovered part, then the last
// line stretched to the right edge.
TEST(LineDrops, StretchedLineFillsTheRestOfTheScreen) {
  EffectRun run(80, 60, 4);
  trans::DoLineDrops(run.ctx, 1);
  const Bitmap32 picture = newPicture(80, 60);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 80; ++x)
      ASSERT_EQ(run.target.screen.at(x, y), picture.at(std::min(x, 60), y)) << x << "," << y;
}

// More steps than pixels: the leading edge reaches the far side before the last step, and the
// line stays on the frame's last pixel instead of reading beyond it.
TEST(LineDrops, LineStaysInsideTheFrameWhenStepsOutnumberPixels) {
  for (int effect = 1; effect <= 4; ++effect) {
    SCOPED_TRACE("effect " + std::to_string(64 + effect));
    EffectRun run(10, 6, 50);
    trans::DoLineDrops(run.ctx, effect);
    ASSERT_EQ(run.target.copies.size(), 2u * 49);
    for (size_t i = 1; i < run.target.copies.size(); i += 2) {
      const Rect src = run.target.copies[i].src;
      EXPECT_EQ(intersection(src, {0, 0, 10, 6}), src);
      EXPECT_EQ(effect <= 2 ? src.width() : src.height(), 1);
    }
  }
}

// Box Out at 800 x 600 with N = 200: the half-width grows by W div N = 4 and the box keeps the
// frame's aspect ratio, up to the full frame.
TEST(BoxOut, GrowsToTheFullFrame) {
  EffectRun run(800, 600, 200);
  trans::DoBoxOut(run.ctx);
  const auto copies = run.copiedRects();
  ASSERT_EQ(copies.size(), 100u);
  EXPECT_EQ(copies[0].second, (Rect{396, 297, 404, 303}));
  EXPECT_EQ(copies[1].second, (Rect{392, 294, 408, 306}));
  EXPECT_EQ(copies.back().second, (Rect{0, 0, 800, 600}));
  for (const auto& [src, dst] : copies) EXPECT_EQ(src, dst);
  EXPECT_EQ(run.target.screen, run.ctx.newFrame());
}

// When W div N is 0 the half-width grows by one pixel per step; halves round to even.
TEST(BoxOut, GrowsByOnePixelWhenStepsOutnumberTheWidth) {
  EffectRun run(100, 50, 200);
  trans::DoBoxOut(run.ctx);
  const auto copies = run.copiedRects();
  ASSERT_EQ(copies.size(), 50u);
  EXPECT_EQ(copies[0].second, (Rect{49, 25, 51, 25}));  // half-height round(0.5) = 0
  EXPECT_EQ(copies[1].second, (Rect{48, 24, 52, 26}));
  EXPECT_EQ(copies[2].second, (Rect{47, 23, 53, 27}));  // round(1.5) = 2
  EXPECT_EQ(copies.back().second, (Rect{0, 0, 100, 50}));
}

// Box In: every step shows the new picture around a shrinking box of the old one, until the
// half-width reaches 0, by copying only the ring of the new frame the box left.
TEST(BoxIn, ShrinkingBoxOfTheOldPicture) {
  const int w = 40, h = 30;
  EffectRun run(w, h, 8);  // half-width 20, 15, 10, 5
  const Rect boxes[] = {{0, 0, 40, 30}, {5, 4, 35, 26}, {10, 7, 30, 23}, {15, 11, 25, 19}};
  const Bitmap32 picture = newPicture(w, h);
  int stepsSeen = 0;
  auto checkScreen = [&](int step) {
    ASSERT_LE(step, int(std::size(boxes)));
    const Rect box = boxes[step - 1];
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const bool inBox = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
        ASSERT_EQ(run.target.screen.at(x, y), inBox ? kOld : picture.at(x, y))
            << "step " << step << " at " << x << "," << y;
      }
    stepsSeen = step;
  };
  // A step's copies are all made when the next step begins.
  run.target.onCopy = [&](const RecordingTarget::Copy& c) {
    EXPECT_EQ(c.source, FrameSource::New);
    EXPECT_EQ(c.src, c.dst);
    if (c.step > 1 && stepsSeen < c.step - 1) checkScreen(c.step - 1);
  };
  trans::DoBoxIn(run.ctx);
  EXPECT_EQ(run.ctx.stepIndex(), int(std::size(boxes)));
  checkScreen(run.ctx.stepIndex());
  EXPECT_EQ(stepsSeen, int(std::size(boxes)));
  // Only the rings are copied: each pixel outside the last box once, none inside it.
  int copied = 0;
  for (const auto& c : run.target.copies) copied += c.dst.width() * c.dst.height();
  EXPECT_EQ(copied, w * h - boxes[3].width() * boxes[3].height());
}

TEST(Boxes, RingBetweenCoversTheOuterBoxOutsideTheInnerOne) {
  const Rect outer{2, 3, 20, 15}, inner{5, 6, 12, 9};
  std::vector<int> hits(size_t(22 * 17), 0);
  for (const Rect& r : trans::RingBetween(outer, inner))
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) ++hits[size_t(y) * 22 + x];
  for (int y = 0; y < 17; ++y)
    for (int x = 0; x < 22; ++x) {
      const auto in = [&](const Rect& r) {
        return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
      };
      EXPECT_EQ(hits[size_t(y) * 22 + x], in(outer) && !in(inner) ? 1 : 0) << x << "," << y;
    }
}

// Effect 101 on 800 x 600 with N = 200: blocks of 100 x 75 moving 12 pixels a step; the first
// run goes from x = 300 to x = 400, then the block turns down.
TEST(SpiralSweep, InsideOutStartsAtTheCentre) {
  trans::SpiralWalk walk(1, 800, 600, 200);
  EXPECT_EQ(walk.speed(), 12);
  std::vector<Rect> blocks;
  for (int i = 0; i < 12; ++i, walk.advance()) blocks.push_back(walk.block());
  std::vector<Rect> expected;
  for (int x = 300; x < 400; x += 12) expected.push_back({x, 225, x + 100, 300});
  expected.push_back({400, 225, 500, 300});
  expected.push_back({400, 237, 500, 312});
  expected.push_back({400, 249, 500, 324});
  EXPECT_EQ(blocks, expected);
}

// Effect 102 with N = 32: along the top to the right bound W - bw + 1, clamped to the frame,
// then down.
TEST(SpiralSweep, OutsideInRunsClockwiseFromTheCorner) {
  trans::SpiralWalk walk(2, 800, 600, 32);
  EXPECT_EQ(walk.speed(), 75);
  std::vector<Rect> blocks;
  for (int i = 0; i < 13; ++i, walk.advance()) blocks.push_back(walk.block());
  std::vector<Rect> expected;
  for (int x = 0; x < 701; x += 75) expected.push_back({x, 0, x + 100, 75});
  expected.push_back({701, 0, 800, 75});
  expected.push_back({701, 75, 800, 150});
  expected.push_back({701, 150, 800, 225});
  EXPECT_EQ(blocks, expected);
}

// For both callers' sizes the spiral reaches nearly all the frame (the final copy completes the
// rest); 102 ends once its bounds cross, or after 4N + 1 blocks when N is small.
TEST(SpiralSweep, CoverageAndLength) {
  struct Case { int effect, w, h, n; size_t blocks; };
  const Case cases[] = {
      {1, 800, 600, 200, 0}, {2, 800, 600, 200, 0}, {1, 119, 95, 32, 0}, {2, 119, 95, 32, 0},
      {2, 800, 600, 4, 17},  {1, 800, 600, 4, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("effect " + std::to_string(100 + c.effect) + " N=" + std::to_string(c.n));
    EffectRun run(c.w, c.h, c.n);
    trans::DoSpiralSweep(run.ctx, c.effect);
    const size_t blocks = run.target.copies.size();
    if (c.blocks) {
      EXPECT_EQ(blocks, c.blocks);
    } else {
      EXPECT_LT(blocks, size_t(4 * c.n + 1));
      EXPECT_LT(run.uncoveredPixels(), c.w * c.h / 50);
    }
  }
}

// Step counts below 4 (and nonsense ones) and frames under 11 pixels: every family ends, and
// every rectangle it copies lies inside the frame.
TEST(LineDropsBoxesSpirals, SmallFramesAndStepCountsStayInsideTheFrame) {
  struct Size { int w, h; };
  for (const NamedFamily& family : families()) {
    for (Size size : {Size{0, 0}, Size{1, 1}, Size{3, 2}, Size{2, 7}, Size{10, 7}}) {
      for (int n : {-3, 0, 1, 3, 4, 50}) {
        SCOPED_TRACE("effect " + std::to_string(family.effect) + " on " + std::to_string(size.w) +
                     "x" + std::to_string(size.h) + " N=" + std::to_string(n));
        EffectRun run(size.w, size.h, n);
        family.run(run.ctx);
        const Rect frame{0, 0, size.w, size.h};
        for (const auto& [src, dst] : run.copiedRects()) {
          if (!src.isEmpty()) {
            EXPECT_EQ(intersection(src, frame), src);
          }
          if (!dst.isEmpty()) {
            EXPECT_EQ(intersection(dst, frame), dst);
          }
          EXPECT_TRUE(src.width() >= 0 && src.height() >= 0 && dst.width() >= 0 && dst.height() >= 0);
        }
        EXPECT_LE(run.ctx.stepIndex(), 4 * std::max(n, 1) + 1);
      }
    }
  }
}

// A skip request seen during a step ends the family after that step; one made before the start
// draws nothing.
TEST(LineDropsBoxesSpirals, SkipEndsTheLoop) {
  for (const NamedFamily& family : families()) {
    SCOPED_TRACE("effect " + std::to_string(family.effect));
    EffectRun before(80, 60, 32);
    before.flags.skip = true;
    family.run(before.ctx);
    EXPECT_TRUE(before.target.copies.empty());

    EffectRun during(80, 60, 32);
    during.target.afterCopy = [&] {
      if (during.ctx.stepIndex() == 3) during.flags.skip = true;
    };
    family.run(during.ctx);
    ASSERT_FALSE(during.target.copies.empty());
    EXPECT_EQ(during.target.copies.back().step, 3);
    EXPECT_LE(during.ctx.stepIndex(), 4);
  }
}
