/*
 * Reveals a frame in randomly ordered pieces: rows, columns, grid cells or overlapping ellipses,
 * chosen by the sub-effect. RandomPatternPlan fixes the division count d, the number of list
 * entries and how many are taken per step. ShuffledEntries orders the entries, and
 * DoRandomPatterns pops them off the back and turns each into a region with PatternPiece. Each
 * step's pieces go to a RegionReveal. PatternPiece must get the same d as the plan, because an
 * entry index is decoded against it.
 */
#include "trans/random_patterns.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>

#include "trans/families.h"
#include "trans/region_reveal.h"

namespace trans {
namespace {

// Keeps the cell list of an absurdly tall frame with a huge step count to a few million entries.
constexpr int kMaxDivisions = 2048;

enum class Piece { Row, Column, Cell, Ellipse };

struct PatternVariant {
  Piece piece;
  int (*divisions)(int W, int H, int N);
  // Takes about d pieces per step (a multiple of 4) instead of one.
  bool batched;
};

// Indexed by effect - 1. For example, effect 3 with H = 600 and N = 100 gives d = min(100, 150) =
// 100, with 101 * 101 = 10201 entries and 100 taken per step. Variant 5 always uses 10 divisions.
constexpr PatternVariant kPatternVariants[] = {
    {Piece::Row, [](int, int H, int N) { return std::min(N, H); }, false},
    {Piece::Column, [](int W, int, int N) { return std::min(N, W); }, false},
    {Piece::Cell, [](int, int H, int N) { return std::min(N, H / 4); }, true},
    {Piece::Ellipse, [](int, int H, int N) { return std::min(N, H / 8); }, true},
    {Piece::Ellipse, [](int, int, int) { return 10; }, false},
};

const PatternVariant* variant(int effect) {
  if (effect < 1 || effect > int(std::size(kPatternVariants))) return nullptr;
  return &kPatternVariants[effect - 1];
}

// extent * k div d, without overflow for any frame.
int gridLine(int extent, int k, int d) { return int(int64_t(extent) * k / d); }

bool isLine(Piece p) { return p == Piece::Row || p == Piece::Column; }

// N cubed, saturated where it would not fit.
int64_t stepLimit(int n) {
  // 2'000'000 cubed is 8e18, which still fits below INT64_MAX, so the threshold keeps the product
  // from overflowing.
  return n > 2'000'000 ? INT64_MAX : int64_t(n) * n * n;
}

}  // namespace

PatternPlan RandomPatternPlan(int effect, int width, int height, int steps) {
  const PatternVariant* v = variant(effect);
  if (!v) return {};
  // The lower bound matters where H / 4 or H / 8 is 0. A frame 3 rows high under effect 3 gets d =
  // 1, which gives 4 entries.
  const int d = std::clamp(v->divisions(width, height, steps), 1, kMaxDivisions);
  // Cells and ellipses have one more entry per side than the grid, so ellipses also sit on the
  // right and bottom corners. Cells with f or g equal to d lie past the frame and are cut away by
  // the reveal's clip.
  const int entries = isLine(v->piece) ? d : (d + 1) * (d + 1);
  // The batch size is d rounded down to a multiple of 4, never below 1. So d = 10 takes 8 per
  // step, and d = 3 takes 1.
  return {d, entries, v->batched ? std::max(1, d / 4 * 4) : 1};
}

std::vector<int> ShuffledEntries(int count, Random& random) {
  std::vector<int> list(std::max(count, 0));
  for (int k = 0; k < count; ++k) list[k] = k;
  // Each swap keeps the list a permutation of 0..count-1. A count of 0 or less gives an empty
  // list.
  for (int k = 0; k < count; ++k) std::swap(list[k], list[random.below(count)]);
  return list;
}

Rect PatternPieceBounds(int effect, int width, int height, int divisions, int entry) {
  const PatternVariant* v = variant(effect);
  const int d = divisions;
  if (!v || d < 1) return {};
  const int W = width, H = height;
  // The entry is read row-major over (d + 1) columns. With d = 4, entry 7 is column f = 2 and row
  // g = 1.
  const int f = entry % (d + 1), g = entry / (d + 1);
  switch (v->piece) {
    // Neighbouring entries share an edge, so the rows tile the frame with no gap. With H = 10 and
    // d = 3, the rows are 0-3, 3-6 and 6-10.
    case Piece::Row: return {0, gridLine(H, entry, d), W, gridLine(H, entry + 1, d)};
    case Piece::Column: return {gridLine(W, entry, d), 0, gridLine(W, entry + 1, d), H};
    case Piece::Cell:
      return {gridLine(W, f, d), gridLine(H, g, d), gridLine(W, f + 1, d), gridLine(H, g + 1, d)};
    case Piece::Ellipse:
      // Twice the cell, centred on the cell's top-left corner, so neighbours overlap.
      return {gridLine(W, f - 1, d), gridLine(H, g - 1, d), gridLine(W, f + 1, d),
              gridLine(H, g + 1, d)};
  }
  // Reached only for a Piece value outside the four cases.
  return {};
}

Region PatternPiece(int effect, int width, int height, int divisions, int entry) {
  const PatternVariant* v = variant(effect);
  if (!v) return {};
  const Rect bounds = PatternPieceBounds(effect, width, height, divisions, entry);
  return v->piece == Piece::Ellipse ? Region::ellipse(bounds) : Region::rectangle(bounds);
}

// Step counts below 1 count as 1; an unknown sub-effect draws nothing.
void DoRandomPatterns(EffectContext& ctx, int effect) {
  if (!variant(effect)) return;
  const int n = std::max(1, ctx.steps());
  const int W = ctx.width(), H = ctx.height();
  const PatternPlan plan = RandomPatternPlan(effect, W, H, n);
  std::vector<int> list = ShuffledEntries(plan.entries, ctx.random());
  // This caps the loop at N cubed steps, but the loop normally ends earlier, when the list runs
  // out.
  const int64_t limit = stepLimit(n);
  RegionReveal reveal(ctx);
  bool done = list.empty();
  for (int64_t i = 0; !ctx.cancelled() && !done && i < limit; ++i) {
    ctx.beginStep();
    std::vector<Region> pieces;
    // Taking from the back keeps each pop constant-time. The shuffled order makes the back as
    // random as the front.
    for (int taken = 0; taken < plan.perStep && !list.empty(); ++taken) {
      pieces.push_back(PatternPiece(effect, W, H, plan.divisions, list.back()));
      list.pop_back();
    }
    // The flag is set after taking, so the step that empties the list is still revealed and the
    // loop then stops.
    done = list.empty();
    reveal.step(pieces);
  }
}

}  // namespace trans
