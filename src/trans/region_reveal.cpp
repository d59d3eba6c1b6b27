/*
 * Reveals the new frame into the work buffer step by step and keeps revealed_ as the sorted spans
 * already painted. Each step subtracts revealed_ from its region, copies only those pixels and
 * shows only their bounding rectangle. It then merges them into revealed_ before waiting. Every
 * span helper takes and returns lists sorted by row, then by x, with no overlaps within a list.
 * UnionSpans builds such a list from many pieces by bucketing their clipped spans per row.
 */
#include "trans/region_reveal.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/draw.h"

namespace trans {
namespace {

// Spans must lie inside both bitmaps.
void copySpans(Bitmap32& to, const Bitmap32& from, const std::vector<Span>& spans) {
  // Each span copies x1 - x0 pixels of one row at the same position in both bitmaps.
  for (const Span& s : spans)
    std::memcpy(to.row(s.y) + s.x0, from.row(s.y) + s.x0, size_t(s.x1 - s.x0) * sizeof(uint32_t));
}

}  // namespace

RegionReveal::RegionReveal(EffectContext& ctx) : ctx_(ctx) {
  // Every later step only overwrites pixels, so the old picture must be in place before the first
  // step.
  copyRect(ctx.work(), ctx.frameRect(), ctx.oldFrame(), ctx.frameRect());
}

// Cutting to the frame first keeps every span inside both bitmaps, as copySpans requires.
void RegionReveal::step(const Region& region) { reveal(region.intersect(ctx_.frameRect()).spans()); }

void RegionReveal::step(const std::vector<PlacedRegion>& pieces) {
  reveal(UnionSpans(pieces, ctx_.frameRect()));
}

void RegionReveal::step(const std::vector<Region>& pieces) {
  reveal(UnionSpans(pieces, ctx_.frameRect()));
}

void RegionReveal::reveal(const std::vector<Span>& region) {
  // Pixels already revealed are skipped, so a region that grows slowly costs little per step.
  const std::vector<Span> changed = SpansOutside(region, revealed_);
  copySpans(ctx_.work(), ctx_.newFrame(), changed);
  const Rect shown = SpanBounds(changed);
  ctx_.copyWorkRect(shown, shown);
  // changed never overlaps revealed_, and UniteSpans also joins spans that touch, which keeps
  // revealed_ short.
  revealed_ = UniteSpans(revealed_, changed);
  // The wait happens even when nothing changed, so every step keeps its timing.
  ctx_.waitStep();
}

std::vector<Span> SpansOutside(const std::vector<Span>& current, const std::vector<Span>& previous) {
  std::vector<Span> result;
  auto cover = previous.begin();
  for (const Span& s : current) {
    // The spans of `previous` on this row that end after the part of s still uncovered.
    while (cover != previous.end() && (cover->y < s.y || (cover->y == s.y && cover->x1 <= s.x0)))
      ++cover;
    // x is the left end of the part of s not yet known to be covered.
    int x = s.x0;
    // For example, with s on row 5 at [0,10) and previous spans [2,4) and [6,8), the result is
    // [0,2), [4,6) and [8,10).
    for (auto c = cover; c != previous.end() && c->y == s.y && c->x0 < s.x1 && x < s.x1; ++c) {
      if (c->x0 > x) result.push_back({s.y, x, c->x0});
      x = std::max(x, c->x1);
    }
    if (x < s.x1) result.push_back({s.y, x, s.x1});
  }
  return result;
}

std::vector<Span> UniteSpans(const std::vector<Span>& a, const std::vector<Span>& b) {
  std::vector<Span> merged(a.size() + b.size());
  // Both inputs are already sorted, so a linear merge on (y, x0) gives one sorted list.
  std::merge(a.begin(), a.end(), b.begin(), b.end(), merged.begin(), [](const Span& l, const Span& r) {
    return l.y != r.y ? l.y < r.y : l.x0 < r.x0;
  });
  std::vector<Span> result;
  result.reserve(merged.size());
  for (const Span& s : merged) {
    // A span joins the previous one when it overlaps or touches it on the same row. For example,
    // [0,3) and [3,5) become [0,5).
    if (!result.empty() && result.back().y == s.y && s.x0 <= result.back().x1)
      result.back().x1 = std::max(result.back().x1, s.x1);
    else
      result.push_back(s);
  }
  return result;
}

Rect SpanBounds(const std::vector<Span>& spans) {
  if (spans.empty()) return {};
  // The list is sorted by row, so the top and bottom come from the first and last spans. Only left
  // and right need a scan.
  Rect r{spans.front().x0, spans.front().y, spans.front().x1, spans.back().y + 1};
  for (const Span& s : spans) r.left = std::min(r.left, s.x0), r.right = std::max(r.right, s.x1);
  return r;
}

std::vector<Span> UnionSpans(const std::vector<Region>& pieces, const Rect& frame) {
  std::vector<PlacedRegion> placed;
  placed.reserve(pieces.size());
  // The placed entries point into pieces, which outlives this call, and use no offset.
  for (const Region& piece : pieces) placed.push_back({&piece, {0, 0}});
  return UnionSpans(placed, frame);
}

std::vector<Span> UnionSpans(const std::vector<PlacedRegion>& pieces, const Rect& frame) {
  // An empty frame returns no spans, which also keeps the row vectors from being sized by a
  // meaningless height.
  if (frame.isEmpty()) return {};
  const int rows = frame.height();
  // The span moved by the piece's offset and cut to the frame; false when nothing is left.
  auto clip = [&](const Span& s, Point offset, Span& out) {
    // The offset is added in 64 bits so that a far offset cannot overflow int before the frame
    // test.
    const int64_t y = int64_t(s.y) + offset.y;
    if (y < frame.top || y >= frame.bottom) return false;
    out = {int(y), int(std::max<int64_t>(int64_t(s.x0) + offset.x, frame.left)),
           int(std::min<int64_t>(int64_t(s.x1) + offset.x, frame.right))};
    return out.x0 < out.x1;
  };
  // Bucket the clipped spans by row.
  std::vector<int> rowStart(rows + 1, 0);
  Span c;
  for (const PlacedRegion& piece : pieces)
    for (const Span& s : piece.shape->spans())
      if (clip(s, piece.offset, c)) ++rowStart[c.y - frame.top + 1];
  // For example, row counts 2, 0 and 3 give rowStart values of 0, 2, 2 and 5.
  for (int r = 0; r < rows; ++r) rowStart[r + 1] += rowStart[r];
  std::vector<Span> byRow(rowStart[rows]);
  // next[r] is the slot where row r's next span goes. The second pass repeats the same clipping,
  // so it fills exactly the counted slots.
  std::vector<int> next(rowStart.begin(), rowStart.end() - 1);
  for (const PlacedRegion& piece : pieces)
    for (const Span& s : piece.shape->spans())
      if (clip(s, piece.offset, c)) byRow[next[c.y - frame.top]++] = c;
  // Sort each row by x and join what overlaps or touches.
  std::vector<Span> result;
  result.reserve(byRow.size());
  for (int r = 0; r < rows; ++r) {
    const auto first = byRow.begin() + rowStart[r], last = byRow.begin() + rowStart[r + 1];
    std::sort(first, last, [](const Span& a, const Span& b) { return a.x0 < b.x0; });
    for (auto s = first; s != last; ++s) {
      // The s != first test stops a row's first span from joining the last span of the row before.
      if (s != first && s->x0 <= result.back().x1)
        result.back().x1 = std::max(result.back().x1, s->x1);
      else
        result.push_back(*s);
    }
  }
  return result;
}

}  // namespace trans
