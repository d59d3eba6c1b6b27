/*
 * Builds the strip layouts of unfold sub-effects 1-20 and runs every unfold variant. UnfoldBuilder
 * turns an effect number, the frame size W x H and the step count N into StripSpecs, each a
 * rectangle with a move per step and a step count. DoUnfolds makes a TFold of each spec, taking
 * sub-effects above 20 from LineStrips, and steps them all together until none has steps left or
 * the transition is cancelled.
 */
#include <vector>

#include "core/rounding.h"
#include "trans/families.h"
#include "trans/moving.h"
#include "trans/unfold_strips.h"

namespace trans {

namespace {

class UnfoldBuilder {
 public:
  // w1 and h1 are one step's share of the frame, and w2 and h2 one step's share of half of it,
  // rounded up: W = 100 and N = 64 give w1 = ceil(1.5625) = 2.
  UnfoldBuilder(int width, int height, int steps)
      : W(width), H(height), N(steps),
        w1(ceilInt(W / n())), h1(ceilInt(H / n())),
        w2(ceilInt(W / (2 * n()))), h2(ceilInt(H / (2 * n()))) {}

  std::vector<StripSpec> build(int effect) {
    // The moves stay fractional: with W = 640 and N = 64, dx = 10 and hx = 5, so a strip crosses
    // the whole or half of the frame in N steps.
    const double dx = W / n(), dy = H / n(), hx = W / (2 * n()), hy = H / (2 * n());
    switch (effect) {
      case 1: add(0, 0, w1, H, dx, 0, N); break;
      case 2: add(W, 0, -w1, H, -dx, 0, N + 1); break;
      case 3: add(0, 0, W, h1, 0, dy, N); break;
      case 4: add(0, H, W, -h1, 0, -dy, N + 1); break;
      case 5:  // a column and a row strip grow a rectangle from the corner
        // Both strips move by (dx, dy); the column starts one frame above and the row one frame to
        // the left, so after N steps the column's top has reached y = 0 and the row's left edge x
        // = 0.
        add(0, -H, w1, H, dx, dy, N);
        add(-W, 0, W + w1, h1, dx, dy, N);
        break;
      case 6:
        add(W, -H, -w1, H, -dx, dy, N + 1);
        add(2 * W, 0, -W - w1, h1, -dx, dy, N + 1);
        break;
      case 7:
        add(W, 2 * H, -w1, -H, -dx, -dy, N + 1);
        add(2 * W, H, -W - w1, -h1, -dx, -dy, N + 1);
        break;
      case 8:
        add(0, 2 * H, w1, -H, dx, -dy, N + 1);
        add(-W, H, W + w1, -h1, dx, -dy, N + 1);
        break;
      case 9:
        add(0, 0, w2, H, hx, 0, N);
        add(W, 0, -w2, H, -hx, 0, N + 1);
        break;
      case 10:
        add(W / 2, 0, w2, H, hx, 0, N);
        add(W / 2, 0, -w2, H, -hx, 0, N + 1);
        break;
      case 11: allCorners(hx, hy); break;
      case 12: {  // one strip per quarter, pinwheel fashion
        const int cw = ceilInt(W / 2.0), ch = ceilInt(H / 2.0);
        add(0, 0, w2, ch, hx, 0, N + 1);
        add(W / 2, 0, cw, h2, 0, hy, N + 1);
        add(W, H / 2, w2, ch, -hx, 0, N + 1);
        add(0, H, cw, h2, 0, -hy, N + 1);
        break;
      }
      case 13: jawsVertical(dy); break;
      case 14: fallingColumns(dy); break;
      case 15: jawsHorizontal(dx); break;
      case 16: horizontalColumns(dx); break;
      case 17:
        add(0, 0, W / 2, h1, 0, dy, N);
        add(W / 2, H, W, -h1, 0, -dy, N + 1);
        break;
      case 18:
        add(0, 0, w1, H / 2, dx, 0, N);
        add(W, H / 2, -w1, H, -dx, 0, N + 1);
        break;
      case 19: columnsHorizontally(dx); break;
      case 20: columnsVertically(dy); break;
      default: break;
    }
    return std::move(strips_);
  }

 private:
  double n() const { return N; }
  void add(double x, double y, double w, double h, double dx, double dy, int steps) {
    strips_.push_back({x, y, w, h, dx, dy, steps});
  }
  // Columns and bands of rank k start farther out by half a frame and take N div 2 more steps.
  int halfRankSteps(int k) const { return N + (k - 1) * (N / 2); }
  // Strips of rank k take 15 % of N more steps per rank.
  int quarterRankSteps(int k) const { return roundHalfEven(0.15 * N * (k - 1) + N); }

  void allCorners(double hx, double hy) {
    // Each quarter-size strip starts just outside its corner and moves diagonally by (hx, hy)
    // toward the opposite corner.
    const int qw = W / 2, qh = H / 2;
    add(-qw, -qh, qw, qh, hx, hy, N + 1);
    add(W + qw, H + qh, -qw, -qh, -hx, -hy, N + 1);
    add(W + qw, -qh, -qw, qh, -hx, hy, N + 2);
    add(-qw, H + qh, qw, -qh, hx, -hy, N + 2);
  }

  void jawsVertical(double dy) {
    // Ten columns of width W / 10, rounded up, span the width; odd columns drop from the top and
    // even ones rise from the bottom.
    const int cw = ceilInt(W / 10.0);
    for (int k = 1; k <= 10; ++k) {
      const int x = roundHalfEven(W * (k - 1) / 10.0);
      if (k % 2 == 1)
        add(x, 0, cw, h1, 0, dy, N);
      else
        add(x, H, cw, -h1, 0, -dy, N + 1);
    }
  }

  void fallingColumns(double dy) {
    const int cw = ceilInt(W / 10.0);
    // Example with H = 480 and N = 64: column 3 starts 480 above the frame and takes 128 steps.
    for (int k = 1; k <= 10; ++k)
      add(roundHalfEven(W * (k - 1) / 10.0), roundHalfEven(-H * (k - 1) / 2.0), cw, h1, 0, dy,
          halfRankSteps(k));
  }

  void jawsHorizontal(double dx) {
    const int bh = ceilInt(H / 10.0);
    for (int k = 1; k <= 10; ++k) {
      const int y = roundHalfEven(H * (k - 1) / 10.0);
      if (k % 2 == 1)
        add(0, y, w1, bh, dx, 0, N);
      else
        add(W, y, -w1, bh, -dx, 0, N + 1);
    }
  }

  void horizontalColumns(double dx) {
    const int bh = ceilInt(H / 10.0);
    for (int k = 1; k <= 10; ++k)
      add(roundHalfEven(-W * (k - 1) / 2.0), roundHalfEven(H * (k - 1) / 10.0), w1, bh, dx, 0,
          halfRankSteps(k));
  }

  // Band k is uncovered from the left, band 11 - a from the right; a = 1 lies below the
  // frame and never draws, so the top band is uncovered from the left alone.
  void columnsHorizontally(double dx) {
    const int sw = ceilInt(W / n() + 1), bh = ceilInt(H / 10.0);
    for (int k = 1; k <= 10; ++k)
      add(roundHalfEven(-W * (k - 1) / 4.0), H * (k - 1) / 10, sw, bh, dx, 0, quarterRankSteps(k));
    // Each right-hand band starts a quarter frame farther right than the one before: a = 1 at W, a
    // = 2 at 1.25 W. With N = 64, rank 3 takes roundHalfEven(83.2) = 83 steps.
    for (int a = 1; a <= 10; ++a)
      add(roundHalfEven(W * a - 0.75 * W * (a - 1)), H * (11 - a) / 10, -sw, bh, -dx, 0,
          quarterRankSteps(a));
  }

  void columnsVertically(double dy) {
    const int cw = ceilInt(W / 10.0), sh = ceilInt(H / n() + 1);
    for (int k = 1; k <= 10; ++k)
      add(W * (k - 1) / 10, roundHalfEven(-H * (k - 1) / 4.0), cw, sh, 0, dy, quarterRankSteps(k));
    for (int a = 1; a <= 10; ++a)
      add(W * (11 - a) / 10, roundHalfEven(H * a - 0.75 * H * (a - 1)), cw, -h1, 0, -dy,
          quarterRankSteps(a));
  }

  const int W, H, N;
  const int w1, h1, w2, h2;
  std::vector<StripSpec> strips_;
};

// Draws one step of every strip: each copies the part of the new frame under it (an empty
// rectangle too). True while any strip has steps left.
bool StepUnfolds(EffectContext& ctx, std::vector<TFold>& strips) {
  bool more = false;
  for (TFold& strip : strips) {
    // |= rather than || keeps every strip stepping and copying once an earlier one has reported
    // steps left.
    more |= strip.Step();
    ctx.copyNewRect(strip.rect(), strip.drawRect());
  }
  return more;
}

}  // namespace

std::vector<StripSpec> UnfoldStrips(int effect, int width, int height, int steps) {
  return UnfoldBuilder(width, height, steps).build(effect);
}

void DoUnfolds(EffectContext& ctx, int effect) {
  const std::vector<StripSpec> specs =
      effect <= 20 ? UnfoldStrips(effect, ctx.width(), ctx.height(), ctx.steps())
                   : LineStrips(effect, ctx.width(), ctx.height(), ctx.steps());
  std::vector<TFold> strips;
  strips.reserve(specs.size());
  for (const StripSpec& s : specs)
    strips.emplace_back(s.x, s.y, s.w, s.h, s.steps, s.dx, s.dy, ctx.width(), ctx.height());
  // An unknown sub-effect yields no strips and draws no step; Execute's final copy then shows the
  // frame.
  if (strips.empty()) return;

  for (;;) {
    ctx.beginStep();
    // The step is drawn before the check, so the last step and a cancelled one are shown without
    // waiting out their interval.
    if (!StepUnfolds(ctx, strips) || ctx.cancelled()) break;
    ctx.waitStep();
  }
}

}  // namespace trans
