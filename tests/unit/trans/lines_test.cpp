// The strip tables of the line, sweep and download unfolds (effects 43-64, sub-effects 21-42),
// stepped through TFold exactly as the unfold loop steps them.
#include <gtest/gtest.h>

#include <sstream>

#include <vector>

#include "effect_run.h"
#include "trans/families.h"
#include "trans/moving.h"
#include "trans/unfold_strips.h"

using trans::LineStrips;
using trans::StripSpec;
using trans::TFold;

namespace {

// What each step copies, slot by slot: every strip steps once per step, until none has steps left.
using StripRun = std::vector<std::vector<Rect>>;

StripRun runStrips(const std::vector<StripSpec>& specs, int w, int h) {
  std::vector<TFold> folds;
  for (const StripSpec& s : specs) folds.emplace_back(s.x, s.y, s.w, s.h, s.steps, s.dx, s.dy, w, h);
  StripRun run;
  for (bool more = true; more;) {
    more = false;
    std::vector<Rect>& step = run.emplace_back();
    for (TFold& fold : folds) {
      more = fold.Step() || more;
      step.push_back(fold.drawRect());
    }
  }
  return run;
}

// Which pixels the first `steps` steps of a run copied.
class Coverage {
 public:
  Coverage(const StripRun& run, int w, int h, size_t steps = SIZE_MAX)
      : w_(w), h_(h), covered_(size_t(w) * h, 0) {
    for (size_t i = 0; i < run.size() && i < steps; ++i)
      for (const Rect& r : run[i])
        for (int y = r.top; y < r.bottom; ++y)
          for (int x = r.left; x < r.right; ++x) covered_[size_t(y) * w + x] = 1;
  }

  std::vector<Point> missing() const { return pixels({0, 0, w_, h_}, 0); }
  bool all(const Rect& area) const { return pixels(area, 0).empty(); }
  bool none(const Rect& area) const { return pixels(area, 1).empty(); }

 private:
  std::vector<Point> pixels(const Rect& area, char state) const {
    std::vector<Point> found;
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x)
        if (covered_[size_t(y) * w_ + x] == state) found.push_back({x, y});
    return found;
  }

  int w_, h_;
  std::vector<char> covered_;
};

bool sameSpec(const StripSpec& a, const StripSpec& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h && a.dx == b.dx && a.dy == b.dy &&
         a.steps == b.steps;
}

std::string describe(const StripSpec& s) {
  std::ostringstream out;
  out << "(" << s.x << ", " << s.y << "); (" << s.w << ", " << s.h << "); (" << s.dx << ", " << s.dy
      << "); " << s.steps;
  return out.str();
}

size_t stripCount(int effect) {
  if (effect >= 25 && effect <= 34) return 32;
  if (effect == 39 || effect == 40) return 10;
  if (effect >= 35) return 4;
  return 2;
}

}  // namespace

// Every variant uncovers the whole frame by itself, with rectangles inside the frame, for both
// callers' sizes, the smallest step count and frames far under the usual sizes. The one
// exception is "Cross Lines From Bottom Right": both of its first passes start one pixel inside
// the far edges and reach away from them, so the bottom-right pixel may be left to the final copy.
TEST(LineStrips, EveryVariantCoversTheFrame) {
  struct Case { int w, h, n; };
  const Case cases[] = {{800, 600, 200}, {119, 95, 32}, {800, 600, 4}, {10, 7, 4},
                        {1, 1, 1},       {3, 2, 0},     {40, 2, -5}};
  for (const Case& c : cases) {
    for (int effect = 21; effect <= 42; ++effect) {
      SCOPED_TRACE("effect " + std::to_string(effect + 22) + " on " + std::to_string(c.w) + "x" +
                   std::to_string(c.h) + " N=" + std::to_string(c.n));
      const std::vector<StripSpec> specs = LineStrips(effect, c.w, c.h, c.n);
      EXPECT_EQ(specs.size(), stripCount(effect));
      const StripRun run = runStrips(specs, c.w, c.h);
      for (const std::vector<Rect>& step : run) {
        for (const Rect& r : step) {
          if (!r.isEmpty()) {
            EXPECT_EQ(intersection(r, {0, 0, c.w, c.h}), r);
          }
        }
      }
      const std::vector<Point> missing = Coverage(run, c.w, c.h).missing();
      if (effect == 37 && !missing.empty()) {
        EXPECT_EQ(missing, (std::vector<Point>{{c.w - 1, c.h - 1}}));
      } else {
        EXPECT_TRUE(missing.empty()) << missing.size() << " pixels uncovered";
      }
    }
  }
}

TEST(LineStrips, OutsideTheSubEffectRangeThereAreNoStrips) {
  for (int effect : {0, 20, 43, -1}) EXPECT_TRUE(LineStrips(effect, 800, 600, 200).empty());
}

// The strip rows, as the variant tables give them, at 800 x 600.
TEST(LineStrips, StripRows) {
  struct Case {
    int effect, n;
    std::vector<StripSpec> first;  // the leading slots
  };
  const double w = 800, h = 600;
  const Case cases[] = {
      // 43: M = min(200, 400) = 200, lines half a step wide from both sides at once.
      {21, 200, {{0, 0, 2, h, 4, 0, 200}, {w, 0, -2, h, -4, 0, 200}}},
      // 45: the returning line starts two frames out, one pixel wider, with twice the steps.
      {23, 200, {{0, 0, 2, h, 4, 0, 200}, {2 * w, 0, -3, h, -4, 0, 400}}},
      // 46 with N = 400: M = min(400, 300) = 300.
      {24, 400, {{0, 0, w, 1, 0, 2, 300}, {0, 2 * h, w, -2, 0, -2, 600}}},
      // 47: b32 = ceil(600 / 32) = 19; odd bands from the left edge, even bands a frame behind.
      {25, 200, {{0, 0, 4, 19, 4, 0, 200}, {-w, 19, 4, 19, 4, 0, 400}, {0, 38, 4, 19, 4, 0, 200}}},
      // 48: from the right edge N+1 steps, from two frames out 2N+1.
      {26, 200, {{w, 0, -4, 19, -4, 0, 201}, {2 * w, 19, -4, 19, -4, 0, 401}}},
      // 53: c32 = 25, columns from the bottom.
      {31, 200, {{0, h, 25, -3, 0, -3, 201}, {25, 2 * h, 25, -3, 0, -3, 401}}},
      // 56: odd columns from the top, even ones from the bottom.
      {34, 200, {{0, 0, 25, 3, 0, 3, 200}, {25, h, 25, -3, 0, -3, 201}}},
      // 57: M = min(200, 300); the slot order is left line, bottom line, top return, right return.
      {35, 200, {{0, 0, 2, h, 4, 0, 200}, {0, h - 1, w, -2, 0, -3, 200},
                 {0, -h - 1, w, 3, 0, 3, 400}, {2 * w, 0, -3, h, -4, 0, 400}}},
      // 60: the right line starts one pixel inside the edge, its return one pixel further out.
      {38, 200, {{w - 1, 0, -2, h, -4, 0, 200}, {0, 0, w, 2, 0, 3, 200},
                 {0, 2 * h, w, -3, 0, -3, 400}, {-w - 1, 0, 3, h, 4, 0, 400}}},
      // 61 with N = 32: M = 10; column k waits k-1 sweeps.
      {39, 32, {{0, 0, 80, 60, 0, 60, 10}, {80, 2 * h, 80, -60, 0, -60, 21},
                {160, -2 * h, 80, 60, 0, 60, 30}}},
      // 62 with N = 32: bands y = round(60 (k-1)).
      {40, 32, {{0, 0, 80, 60, 80, 0, 10}, {2 * w, 60, -80, 60, -80, 0, 21}}},
      // 63 with H = 600, N = 200: M = min(50, 150) = 50, passes a quarter step (4 px) apart.
      {41, 200, {{0, 0, 4, h, 16, 0, 50}, {4 - w, 0, 4, h, 16, 0, 100},
                 {8 - 2 * w, 0, 4, h, 16, 0, 150}, {12 - 3 * w, 0, 4, h, 16, 0, 200}}},
      // 64: q = ceil(600 / 200) = 3.
      {42, 200, {{0, 0, w, 3, 0, 12, 50}, {0, 3 - h, w, 3, 0, 12, 100}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("effect " + std::to_string(c.effect + 22));
    const std::vector<StripSpec> specs = LineStrips(c.effect, 800, 600, c.n);
    ASSERT_GE(specs.size(), c.first.size());
    for (size_t i = 0; i < c.first.size(); ++i)
      EXPECT_TRUE(sameSpec(specs[i], c.first[i]))
          << "slot " << i << ": " << describe(specs[i]) << " expected " << describe(c.first[i]);
  }
}

// M, read off the first strip (its step count), across the limits of each rule.
TEST(LineStrips, StepCountM) {
  struct Case { int effect, w, h, n, m; };
  const Case cases[] = {
      {21, 100, 50, 200, 50},   // 43: N above W div 2, so lines 1 px wide moving 2 px a step
      {21, 800, 600, 200, 200},
      {23, 100, 50, 200, 50},   // 45
      {22, 800, 600, 400, 300}, // 44: H div 2
      {36, 800, 100, 200, 50},  // 58: the height limits also the sideways line
      {39, 800, 600, 32, 10},   // 61: N div 3
      {39, 800, 600, 4, 4},     // 61: at least 4
      {40, 800, 600, 200, 66},  // 62
      {41, 800, 600, 200, 50},  // 63: N div 4
      {41, 800, 40, 200, 10},   // 63: H div 4, even though it moves sideways
      {42, 800, 600, 3, 1},     // 64: N div 4 = 0 is raised to 1
      {21, 1, 10, 32, 1},       // 43: W div 2 = 0 is raised to 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("effect " + std::to_string(c.effect + 22) + " N=" + std::to_string(c.n));
    const StripSpec first = LineStrips(c.effect, c.w, c.h, c.n).front();
    EXPECT_EQ(first.steps, c.m);
    const bool sideways = first.dx != 0;
    EXPECT_DOUBLE_EQ(sideways ? first.dx : first.dy, double(sideways ? c.w : c.h) / c.m);
  }
}

TEST(LineStrips, VerticalLinesFromLeftAndBack) {
  const int w = 800, h = 600, m = 200;
  const StripRun run = runStrips(LineStrips(23, w, h, m), w, h);
  ASSERT_EQ(run.size(), size_t(2 * m));
  for (int i = 0; i < m; ++i) EXPECT_TRUE(run[i][1].isEmpty()) << "step " << i + 1;
  // The return enters at step M+1 at the right edge, between the first line's columns.
  EXPECT_EQ(run[m][1], (Rect{797, 0, 800, h}));
  EXPECT_EQ(run[m - 1][0], (Rect{796, 0, 798, h}));
  EXPECT_TRUE(Coverage(run, w, h).missing().empty());
}

// Odd lines are complete after N steps, the second wave has not yet entered; then the even
// lines complete in the next N.
TEST(LineStrips, TwoWavesOfLines) {
  struct Case { int effect; bool bands; };
  const int w = 800, h = 600, n = 200;
  for (Case c : {Case{25, true}, Case{30, false}, Case{27, true}, Case{33, false}}) {
    SCOPED_TRACE("effect " + std::to_string(c.effect + 22));
    const StripRun run = runStrips(LineStrips(c.effect, w, h, n), w, h);
    const Coverage firstWave(run, w, h, n), firstWaveDone(run, w, h, n + 1), all(run, w, h);
    const int thickness = c.bands ? 19 : 25;
    for (int k = 1; k <= 32; ++k) {
      const int lo = (k - 1) * thickness, hi = std::min(k * thickness, c.bands ? h : w);
      if (lo >= hi) continue;
      const Rect line = c.bands ? Rect{0, lo, w, hi} : Rect{lo, 0, hi, h};
      if (k % 2 == 1) {
        EXPECT_TRUE(firstWaveDone.all(line)) << "line " << k;
      } else {
        EXPECT_TRUE(firstWave.none(line)) << "line " << k;
        EXPECT_TRUE(all.all(line)) << "line " << k;
      }
    }
  }
}

// Effect 61 with N = 32: ten columns one after the other, up and down in turn; the tenth ends
// after 10 M + 1 = 101 steps, which is the whole sweep.
TEST(LineStrips, SerpentineSweep) {
  const int w = 800, h = 600, m = 10;
  const StripRun run = runStrips(LineStrips(39, w, h, 32), w, h);
  ASSERT_EQ(run.size(), 101u);
  for (int k = 1; k <= 10; ++k) {
    const Rect column{80 * (k - 1), 0, 80 * k, h};
    SCOPED_TRACE("column " + std::to_string(k));
    EXPECT_TRUE(Coverage(run, w, h, (k - 1) * m).none(column));
    EXPECT_TRUE(Coverage(run, w, h, k * m + 1).all(column));
    // Its first drawn step, at the top for odd columns and at the bottom for even ones.
    const Rect first = run[(k - 1) * m][k - 1];
    EXPECT_EQ(k % 2 == 1 ? first.top : first.bottom, k % 2 == 1 ? 0 : h);
  }
  // The tenth column's last piece is drawn at step 100; its extra step reaches the top edge.
  EXPECT_EQ(run[99][9], (Rect{720, 0, 800, 60}));
  EXPECT_TRUE(run[100][9].isEmpty());
}

// The first download pass alone uncovers one quarter of every step interval; the fourth pass
// completes the picture.
TEST(LineStrips, DownloadBuildsUpInFourPasses) {
  const int w = 800, h = 600, m = 50;  // step 16 px, passes 4 px wide
  const StripRun run = runStrips(LineStrips(41, w, h, 200), w, h);
  ASSERT_EQ(run.size(), size_t(4 * m));
  for (int pass = 1; pass <= 4; ++pass) {
    const std::vector<Point> missing = Coverage(run, w, h, pass * m).missing();
    EXPECT_EQ(missing.size(), size_t((4 - pass) * 4 * m * h)) << "after pass " << pass;
  }
  const Coverage firstPass(run, w, h, m);
  EXPECT_TRUE(firstPass.all({0, 0, 4, h}));
  EXPECT_TRUE(firstPass.none({4, 0, 16, h}));
}

// Through the unfold routine itself, at the preview's size and without the engine's final copy:
// the screen ends showing the new frame, but for the corner pixel "Cross Lines From Bottom Right"
// may leave.
TEST(LineStrips, UnfoldRoutineEndsOnTheNewFrame) {
  struct Case { int w, h, n; };
  for (Case c : {Case{119, 95, 32}, Case{10, 7, 4}}) {
    for (int effect = 21; effect <= 42; ++effect) {
      SCOPED_TRACE("effect " + std::to_string(effect + 22) + " on " + std::to_string(c.w));
      effect_run::EffectRun run(c.w, c.h, c.n);
      run.family(trans::DoUnfolds, effect);
      const Bitmap32& expected = run.ctx.newFrame();
      std::vector<Point> differing;
      for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x)
          if (run.target.screen.at(x, y) != expected.at(x, y)) differing.push_back({x, y});
      if (effect == 37 && !differing.empty()) {
        EXPECT_EQ(differing, (std::vector<Point>{{c.w - 1, c.h - 1}}));
      } else {
        EXPECT_TRUE(differing.empty()) << differing.size() << " pixels differ";
      }
    }
  }
}
