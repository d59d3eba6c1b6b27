#include "core/draw.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/draw_kernels.h"

// Rectangles may come in negative, inverted or huge: extents are taken in 64 bits, inverted or
// empty rectangles draw nothing, and every pixel written or read is inside its bitmap.

namespace {

// Scaled draws map coordinates with 64-bit products; rectangles beyond this range (far past any
// screen) draw nothing rather than risk an overflow.
constexpr int64_t kMaxScaledCoord = int64_t{1} << 20;

int64_t extent(int from, int to) { return static_cast<int64_t>(to) - from; }

bool scalable(const Rect& r) {
  for (int v : {r.left, r.top, r.right, r.bottom}) {
    if (v < -kMaxScaledCoord || v > kMaxScaledCoord) return false;
  }
  return true;
}

int64_t floorDiv(int64_t num, int64_t den) {
  const int64_t q = num / den;
  return (num % den != 0 && (num < 0) != (den < 0)) ? q - 1 : q;
}

// One axis of a scaled draw: destination [d0, d0 + dl) shows source [s0, s0 + sl). Destination
// pixel p samples the source at its centre, s0 + (p - d0 + 0.5) * sl / dl.
struct Axis {
  int64_t d0, dl, s0, sl;
  int dstSize, srcSize;

  int64_t clippedBegin() const { return std::max<int64_t>(d0, 0); }
  int64_t clippedEnd() const { return std::min<int64_t>(d0 + dl, dstSize); }
  // The source pixel under the centre of destination pixel p.
  int64_t nearest(int64_t p) const { return s0 + (2 * (p - d0) + 1) * sl / (2 * dl); }
  bool sampled(int64_t p) const {
    const int64_t s = nearest(p);
    return s >= 0 && s < srcSize;
  }
};

// Destination coordinates [first, first + count) whose sample lies inside the source bitmap.
// The mapping is monotonic, so they form one run.
struct Run {
  int first = 0;
  int count = 0;
};

Run sampledRun(const Axis& axis) {
  Run run;
  for (int64_t p = axis.clippedBegin(); p < axis.clippedEnd(); ++p) {
    if (!axis.sampled(p)) {
      if (run.count > 0) break;
      continue;
    }
    if (run.count == 0) run.first = static_cast<int>(p);
    ++run.count;
  }
  return run;
}

std::vector<int> nearestTable(const Axis& axis, const Run& run) {
  std::vector<int> table(run.count);
  for (int i = 0; i < run.count; ++i) table[i] = static_cast<int>(axis.nearest(run.first + i));
  return table;
}

// A linear sample: the point (centre - 0.5) split into a pixel and a weight of its right or lower
// neighbour out of `one`, kept within the part of the source rectangle inside the bitmap.
struct LinearTap {
  int x0;
  int weight;
};

// With `pairInside`, a tap on the last pixel moves onto its left neighbour with full weight, so
// SIMD kernels may always read the pair x0, x0 + 1.
std::vector<LinearTap> linearTable(const Axis& axis, const Run& run, int one, bool pairInside) {
  const int64_t lo = std::max<int64_t>(axis.s0, 0);
  const int64_t hi = std::min<int64_t>(axis.s0 + axis.sl, axis.srcSize);
  std::vector<LinearTap> table(run.count);
  for (int i = 0; i < run.count; ++i) {
    const int64_t num = (2 * (run.first + i - axis.d0) + 1) * axis.sl - axis.dl;
    const int64_t den = 2 * axis.dl;
    const int64_t whole = floorDiv(num, den);
    int64_t x0 = axis.s0 + whole;
    int64_t weight = (num - whole * den) * one / den;
    if (x0 < lo) x0 = lo, weight = 0;
    if (x0 >= hi - 1) x0 = hi - 1, weight = 0;
    if (pairInside && weight == 0 && x0 == hi - 1 && hi - lo >= 2) x0 = hi - 2, weight = one;
    table[i] = {static_cast<int>(x0), static_cast<int>(weight)};
  }
  return table;
}

void prefetchPixels(const uint32_t* pixels, int count) {
  constexpr int kLinePixels = 16;
  for (int i = 0; i < count; i += kLinePixels) __builtin_prefetch(pixels + i);
}

std::vector<raster::ColumnTap> columnTable(const Axis& axis, const Run& run) {
  std::vector<raster::ColumnTap> taps;
  for (LinearTap t : linearTable(axis, run, raster::kWeightOne, true)) {
    taps.push_back({t.x0, raster::columnWeights(t.weight)});
  }
  return taps;
}

void copySameSize(Bitmap32& to, const Rect& dst, const Bitmap32& from, const Rect& src) {
  const int64_t dx = extent(src.left, dst.left);  // destination = source + (dx, dy)
  const int64_t dy = extent(src.top, dst.top);
  const int64_t left = std::max({int64_t{dst.left}, int64_t{0}, dx});
  const int64_t top = std::max({int64_t{dst.top}, int64_t{0}, dy});
  const int64_t right = std::min({int64_t{dst.right}, int64_t{to.width()}, from.width() + dx});
  const int64_t bottom = std::min({int64_t{dst.bottom}, int64_t{to.height()}, from.height() + dy});
  if (right <= left || bottom <= top) return;
  const size_t bytes = static_cast<size_t>(right - left) * sizeof(uint32_t);
  // Within one bitmap a downward move must go bottom-up so no source row is overwritten first.
  const bool upward = &to == &from && dy > 0;
  for (int64_t i = 0; i < bottom - top; ++i) {
    const int64_t y = upward ? bottom - 1 - i : top + i;
    std::memmove(to.row(static_cast<int>(y)) + left,
                 from.row(static_cast<int>(y - dy)) + (left - dx), bytes);
  }
}

void stretchNearest(Bitmap32& to, const Rect& dst, const Bitmap32& source, const Rect& src) {
  if (!scalable(dst) || !scalable(src)) return;
  // Stretching a bitmap onto itself would read pixels already written; work from a copy.
  const Bitmap32 copy = &to == &source ? source : Bitmap32();
  const Bitmap32& from = &to == &source ? copy : source;
  const Axis ax{dst.left, extent(dst.left, dst.right), src.left, extent(src.left, src.right),
                to.width(), from.width()};
  const Axis ay{dst.top, extent(dst.top, dst.bottom), src.top, extent(src.top, src.bottom),
                to.height(), from.height()};
  const Run columns = sampledRun(ax);
  const Run rows = sampledRun(ay);
  if (columns.count == 0 || rows.count == 0) return;
  const std::vector<int> xs = nearestTable(ax, columns);
  const std::vector<int> ys = nearestTable(ay, rows);
  for (int j = 0; j < rows.count; ++j) {
    uint32_t* out = to.row(rows.first + j) + columns.first;
    if (j > 0 && ys[j] == ys[j - 1]) {
      std::memcpy(out, out - to.width(), columns.count * sizeof(uint32_t));
      continue;
    }
    const uint32_t* in = from.row(ys[j]);
    for (int i = 0; i < columns.count; ++i) out[i] = in[xs[i]];
  }
}

}  // namespace

void copyRect(Bitmap32& to, const Rect& dst, const Bitmap32& from, const Rect& src) {
  const int64_t dw = extent(dst.left, dst.right), dh = extent(dst.top, dst.bottom);
  const int64_t sw = extent(src.left, src.right), sh = extent(src.top, src.bottom);
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0 || to.empty() || from.empty()) return;
  if (dw == sw && dh == sh) {
    copySameSize(to, dst, from, src);
  } else {
    stretchNearest(to, dst, from, src);
  }
}

void fillRect(Bitmap32& to, const Rect& area, uint32_t color) {
  const Rect r = intersection(area, to.bounds());
  for (int y = r.top; y < r.bottom; ++y) std::fill(to.row(y) + r.left, to.row(y) + r.right, color);
}

void blendOver(Bitmap32& to, int x, int y, const Bitmap32& from, uint8_t masterAlpha) {
  raster::blendOverWith(raster::bestKernels(), to, x, y, from, masterAlpha);
}

void setAlpha(Bitmap32& bitmap, uint8_t alpha) {
  const uint32_t a = static_cast<uint32_t>(alpha) << 24;
  uint32_t* p = bitmap.data();
  const size_t count = static_cast<size_t>(bitmap.width()) * bitmap.height();
  for (size_t i = 0; i < count; ++i) p[i] = (p[i] & 0x00FFFFFFu) | a;
}

void blendInto(Bitmap32& to, const Bitmap32& under, const Bitmap32& over, uint8_t masterAlpha) {
  raster::blendIntoWith(raster::bestKernels(), to, under, over, masterAlpha);
}

void drawScaled(Bitmap32& to, const Rect& dst, const Bitmap32& from, const Rect& src) {
  raster::drawScaledWith(raster::bestKernels(), to, dst, from, src);
}

namespace raster {

void blendOverWith(const RowKernels& kernels, Bitmap32& to, int x, int y, const Bitmap32& source,
                   uint8_t masterAlpha) {
  if (masterAlpha == 0) return;
  // Blending a bitmap onto itself would read pixels already blended; work from a copy.
  const Bitmap32 copy = &to == &source ? source : Bitmap32();
  const Bitmap32& from = &to == &source ? copy : source;
  const int64_t left = std::max<int64_t>(x, 0);
  const int64_t top = std::max<int64_t>(y, 0);
  const int64_t right = std::min<int64_t>(int64_t{x} + from.width(), to.width());
  const int64_t bottom = std::min<int64_t>(int64_t{y} + from.height(), to.height());
  if (right <= left || bottom <= top) return;
  for (int64_t row = top; row < bottom; ++row) {
    uint32_t* out = to.row(static_cast<int>(row)) + left;
    kernels.blendRow(out, out, from.row(static_cast<int>(row - y)) + (left - x),
                     static_cast<int>(right - left), masterAlpha);
  }
}

void blendIntoWith(const RowKernels& kernels, Bitmap32& to, const Bitmap32& under,
                   const Bitmap32& over, uint8_t masterAlpha) {
  // Each pixel is read before its place is written, so `to` may be either picture.
  const Rect area = intersection(intersection(to.bounds(), under.bounds()), over.bounds());
  for (int y = area.top; y < area.bottom; ++y) {
    kernels.blendRow(to.row(y), under.row(y), over.row(y), area.right, masterAlpha);
  }
}

void drawScaledWith(const RowKernels& kernels, Bitmap32& to, const Rect& dst,
                    const Bitmap32& from, const Rect& src) {
  const int64_t dw = extent(dst.left, dst.right), dh = extent(dst.top, dst.bottom);
  const int64_t sw = extent(src.left, src.right), sh = extent(src.top, src.bottom);
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0 || to.empty() || from.empty()) return;
  if (dw == sw && dh == sh) return copySameSize(to, dst, from, src);
  if (!scalable(dst) || !scalable(src)) return;
  const Axis ax{dst.left, dw, src.left, sw, to.width(), from.width()};
  const Axis ay{dst.top, dh, src.top, sh, to.height(), from.height()};
  const Run columns = sampledRun(ax);
  const Run rows = sampledRun(ay);
  if (columns.count == 0 || rows.count == 0) return;
  const std::vector<ColumnTap> xTaps = columnTable(ax, columns);
  const std::vector<LinearTap> yTaps = linearTable(ay, rows, kWeightOne, false);

  // A source one pixel wide has no pair to read; the scalar kernels handle it.
  const bool narrow = std::min<int64_t>(src.right, from.width()) - std::max(src.left, 0) < 2;
  const RowKernels& used = narrow ? scalarKernels() : kernels;

  // Drawing a bitmap onto itself would read rows already written; work from a copy.
  const Bitmap32 copy = &to == &from ? from : Bitmap32();
  const Bitmap32& source = &to == &from ? copy : from;

  // Each destination row mixes its two source rows over the columns the taps read, then
  // filters the columns of that one row.
  const int mixFirst = xTaps.front().x0;
  const int mixLast = std::min(xTaps.back().x0 + 1, source.width() - 1);
  const int mixCount = mixLast + 1 - mixFirst;
  std::vector<uint32_t> mixed(source.width());
  for (int j = 0; j < rows.count; ++j) {
    const LinearTap tap = yTaps[j];
    const uint32_t* row = source.row(tap.x0);
    if (tap.weight != 0) {
      used.mixRows(mixed.data() + mixFirst, row + mixFirst, source.row(tap.x0 + 1) + mixFirst,
                   tap.weight, mixCount);
      row = mixed.data();
    }
    // The processor's own prefetch loses track of rows read between the writes of others.
    if (j + 1 < rows.count) {
      const int next = std::min(yTaps[j + 1].x0 + 1, source.height() - 1);
      prefetchPixels(source.row(next) + mixFirst, mixCount);
    }
    used.filterColumns(to.row(rows.first + j) + columns.first, row, xTaps.data(), columns.count);
  }
}

}  // namespace raster
