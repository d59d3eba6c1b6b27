#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "core/rounding.h"
#include "trans/families.h"
#include "trans/moving.h"
#include "trans/slide_pieces.h"

namespace trans {

namespace {

// Effects 1-8: the whole frame comes in from the side (sx, sy) and rests in place.
struct WholeFrameRow {
  int sx, sy;
};
constexpr std::array<WholeFrameRow, 8> kWholeFrame = {{
    {-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, 0}, {1, 0}, {0, 1}, {0, -1},
}};

// Effects 11 and 12: one row per quarter (top left, top right, bottom left, bottom right); the
// start is (sx * W div 2, sy * H div 2) and the piece travels back to rest in N steps.
struct QuarterRow {
  int sx, sy;
};
constexpr std::array<QuarterRow, 4> kCornerQuarters = {{{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}};
constexpr std::array<QuarterRow, 4> kIrisQuarters = {{{-1, 0}, {0, -1}, {0, 1}, {1, 0}}};

class SlideBuilder {
 public:
  SlideBuilder(int width, int height, int steps) : W(width), H(height), N(steps) {}

  SlidePieces build(int effect) {
    if (effect >= 1 && effect <= 8) wholeFrame(kWholeFrame[effect - 1]);
    switch (effect) {
      case 9: doorClose(); break;
      case 10: doorOpen(); break;
      case 11: quarters(kCornerQuarters); break;
      case 12: quarters(kIrisQuarters); break;
      case 13: jawsVertical(); break;
      case 14: fallingColumns(); break;
      case 15: jawsHorizontal(); break;
      case 16: slidingColumns(); break;
      case 17:
        add({0, 0, W / 2, H}, 0, -H, 0, H / n(), N);
        add({W / 2, 0, W, H}, 0, H, 0, -H / n(), N);
        break;
      case 18:
        add({0, 0, W, H / 2}, -W, 0, W / n(), 0, N);
        add({0, H / 2, W, H}, W, 0, -W / n(), 0, N);
        break;
      case 19: columnsFromSides(); break;
      case 20: columnsFromUpAndBottom(); break;
      case 21: blinds(-1); break;
      case 22: blinds(1); break;
      default: break;
    }
    return std::move(pieces_);
  }

 private:
  double n() const { return N; }
  // Pieces of rank k (1..10) start farther out and take N div 4 more steps per rank.
  int rankSteps(int k) const { return N + (k - 1) * (N / 4); }
  int tenthX(int k) const { return k * W / 10; }
  int tenthY(int k) const { return k * H / 10; }

  void add(const Rect& window, double x, double y, double dx, double dy, int steps,
           FrameSource source = FrameSource::New) {
    pieces_.slides.push_back({window, x, y, dx, dy, steps, source});
  }

  void wholeFrame(const WholeFrameRow& row) {
    add({0, 0, W, H}, row.sx * W, row.sy * H, -row.sx * W / n(), -row.sy * H / n(), N);
  }

  void doorClose() {
    add({0, 0, W / 2, H}, -(W / 2), 0, W / (2 * n()), 0, N);
    add({W / 2, 0, W, H}, W / 2, 0, -W / (2 * n()), 0, N);
  }

  // The old halves slide out while two strips uncover the new frame from the middle.
  void doorOpen() {
    const double d = W / (2 * n());
    add({0, 0, W / 2, H}, roundHalfEven(d), 0, -d, 0, N, FrameSource::Old);
    add({W / 2, 0, W, H}, roundHalfEven(-d), 0, d, 0, N, FrameSource::Old);
    const int w = ceilInt(d);
    pieces_.strips.push_back({double(W / 2 - 1), 0, double(w), double(H), d, 0, N});
    pieces_.strips.push_back({double(W / 2 + 1), 0, double(-w), double(H), -d, 0, N + 1});
  }

  template <size_t Count>
  void quarters(const std::array<QuarterRow, Count>& rows) {
    const int hw = W / 2, hh = H / 2;
    const std::array<Rect, 4> windows = {{{0, 0, hw, hh}, {hw, 0, W, hh}, {0, hh, hw, H}, {hw, hh, W, H}}};
    for (size_t q = 0; q < Count; ++q) {
      const QuarterRow& r = rows[q];
      add(windows[q], r.sx * hw, r.sy * hh, -r.sx * W / (2 * n()), -r.sy * H / (2 * n()), N);
    }
  }

  void jawsVertical() {
    for (int i = 1; i <= 5; ++i)
      add({tenthX(2 * i - 2), 0, tenthX(2 * i - 1), H}, 0, -H, 0, H / n(), N);
    for (int i = 1; i <= 5; ++i)
      add({tenthX(2 * i - 1), 0, tenthX(2 * i), H}, 0, H, 0, -H / n(), N);
  }

  void jawsHorizontal() {
    for (int i = 1; i <= 5; ++i)
      add({0, tenthY(2 * i - 2), W, tenthY(2 * i - 1)}, -W, 0, W / n(), 0, N);
    for (int i = 1; i <= 5; ++i)
      add({0, tenthY(2 * i - 1), W, tenthY(2 * i)}, W, 0, -W / n(), 0, N);
  }

  void fallingColumns() {
    for (int k = 1; k <= 10; ++k)
      add({tenthX(k - 1), 0, tenthX(k), H}, 0, roundHalfEven(0.75 * H * (k - 1) - k * H), 0,
          H / n(), rankSteps(k));
  }

  void slidingColumns() {
    for (int k = 1; k <= 10; ++k)
      add({0, tenthY(k - 1), W, tenthY(k)}, roundHalfEven(0.75 * W * (k - 1) - k * W), 0, W / n(),
          0, rankSteps(k));
  }

  // Each band is split in a staircase: its left part comes from the left, its right part
  // (a = 11 - k) from the right.
  void columnsFromSides() {
    for (int k = 1; k <= 10; ++k)
      add({0, tenthY(k - 1), roundHalfEven(W - W * 0.1 * (k - 1)), tenthY(k)},
          roundHalfEven(0.75 * W * (k - 1) - k * W), 0, W / n(), 0, rankSteps(k));
    for (int a = 1; a <= 10; ++a)
      add({roundHalfEven(0.1 * a * W), tenthY(10 - a), W, tenthY(11 - a)},
          roundHalfEven(a * W - 0.75 * W * (a - 1)), 0, -W / n(), 0, rankSteps(a));
  }

  // The same for columns; each lower window starts one row above the split, so the two parts
  // of a column overlap by a row (but never above the frame, which a frame under 5 rows high
  // would give).
  void columnsFromUpAndBottom() {
    for (int k = 1; k <= 10; ++k)
      add({tenthX(k - 1), 0, tenthX(k), roundHalfEven(H - H * 0.1 * (k - 1))}, 0,
          roundHalfEven(0.75 * H * (k - 1) - k * H), 0, H / n(), rankSteps(k));
    for (int a = 1; a <= 10; ++a)
      add({tenthX(10 - a), std::max(roundHalfEven(0.1 * a * H) - 1, 0), tenthX(11 - a), H}, 0,
          roundHalfEven(a * H - 0.75 * H * (a - 1)), 0, -H / n(), rankSteps(a));
  }

  // side -1: every blind slides in from its left edge; side 1: from its right edge.
  void blinds(int side) {
    const int start = side * ceilInt(W / 10.0);
    for (int k = 1; k <= 10; ++k)
      add({tenthX(k - 1), 0, tenthX(k), H}, start, 0, -side * W / (10 * n()), 0, N);
  }

  const int W, H, N;
  SlidePieces pieces_;
};

// Draws one step of every piece, slides before strips, in slot order. True while any piece
// has steps left.
bool StepSlides(EffectContext& ctx, std::vector<TSlide>& slides,
                const std::vector<FrameSource>& sources, std::vector<TFold>& strips) {
  bool more = false;
  for (size_t i = 0; i < slides.size(); ++i) {
    TSlide& slide = slides[i];
    more |= slide.Step();
    if (slide.srcRect() == Rect{}) continue;
    if (sources[i] == FrameSource::Old)
      ctx.copyOldRect(slide.srcRect(), slide.dstRect());
    else
      ctx.copyNewRect(slide.srcRect(), slide.dstRect());
  }
  for (TFold& strip : strips) {
    more |= strip.Step();
    if (strip.rect() != Rect{}) ctx.copyNewRect(strip.rect(), strip.drawRect());
  }
  return more;
}

}  // namespace

SlidePieces MakeSlidePieces(int effect, int width, int height, int steps) {
  return SlideBuilder(width, height, steps).build(effect);
}

void DoSlides(EffectContext& ctx, int effect) {
  SlidePieces pieces = MakeSlidePieces(effect, ctx.width(), ctx.height(), ctx.steps());
  std::vector<TSlide> slides;
  std::vector<FrameSource> sources;
  for (const SlideSpec& s : pieces.slides) {
    slides.emplace_back(s.x, s.y, s.steps, s.dx, s.dy, s.window);
    sources.push_back(s.source);
  }
  std::vector<TFold> strips;
  for (const StripSpec& s : pieces.strips)
    strips.emplace_back(s.x, s.y, s.w, s.h, s.steps, s.dx, s.dy, ctx.width(), ctx.height());
  if (slides.empty() && strips.empty()) return;

  for (;;) {
    ctx.beginStep();
    if (!StepSlides(ctx, slides, sources, strips) || ctx.cancelled()) break;
    ctx.waitStep();
  }
}

}  // namespace trans
