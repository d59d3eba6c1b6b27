#include "trans/region_reveal.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/draw.h"

namespace trans {
namespace {

void showWorkAndWait(EffectContext& ctx) {
  ctx.copyWorkFrame();
  ctx.waitStep();
}

// Spans must lie inside both bitmaps.
void copySpans(Bitmap32& to, const Bitmap32& from, const std::vector<Span>& spans) {
  for (const Span& s : spans)
    std::memcpy(to.row(s.y) + s.x0, from.row(s.y) + s.x0, size_t(s.x1 - s.x0) * sizeof(uint32_t));
}

}  // namespace

void StartRegionReveal(EffectContext& ctx) {
  copyRect(ctx.work(), ctx.frameRect(), ctx.oldFrame(), ctx.frameRect());
}

void RevealRegion(EffectContext& ctx, const Region& region) {
  if (!region.empty()) copyRegion(ctx.work(), ctx.newFrame(), region.intersect(ctx.frameRect()));
  showWorkAndWait(ctx);
}

void RevealRegion(EffectContext& ctx, const std::vector<PlacedRegion>& pieces) {
  copySpans(ctx.work(), ctx.newFrame(), UnionSpans(pieces, ctx.frameRect()));
  showWorkAndWait(ctx);
}

void RevealRegion(EffectContext& ctx, const std::vector<Region>& pieces) {
  copySpans(ctx.work(), ctx.newFrame(), UnionSpans(pieces, ctx.frameRect()));
  showWorkAndWait(ctx);
}

std::vector<Span> UnionSpans(const std::vector<Region>& pieces, const Rect& frame) {
  std::vector<PlacedRegion> placed;
  placed.reserve(pieces.size());
  for (const Region& piece : pieces) placed.push_back({&piece, {0, 0}});
  return UnionSpans(placed, frame);
}

std::vector<Span> UnionSpans(const std::vector<PlacedRegion>& pieces, const Rect& frame) {
  if (frame.isEmpty()) return {};
  const int rows = frame.height();
  // The span moved by the piece's offset and cut to the frame; false when nothing is left.
  auto clip = [&](const Span& s, Point offset, Span& out) {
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
  for (int r = 0; r < rows; ++r) rowStart[r + 1] += rowStart[r];
  std::vector<Span> byRow(rowStart[rows]);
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
      if (s != first && s->x0 <= result.back().x1)
        result.back().x1 = std::max(result.back().x1, s->x1);
      else
        result.push_back(*s);
    }
  }
  return result;
}

}  // namespace trans
